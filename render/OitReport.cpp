// The methods' arithmetic at one pixel, from the fragments that its history tells.
#include "OitReport.h"

#include "Language.h"
#include "PixelReport.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace {

QString Said(const char* text)
{
    return Translated("Oit", text);
}

// The frame's near and far planes, for the eye distance that equation 7 weighs by.
constexpr double Near = 1.0;
constexpr double Far = 100.0;

double EyeDistance(double windowDepth, bool perspective)
{
    const double ndc = 2.0 * windowDepth - 1.0;
    return perspective ? 2.0 * Far * Near / ((Far + Near) - ndc * (Far - Near)) : (ndc * (Far - Near) + (Far + Near)) / 2.0;
}

// McGuire and Bavoil (2013): equation (7) by the distance from the eye, (10) by the window depth.
double WeightFunction(int equation, double windowDepth, bool perspective)
{
    if (equation == 10)
        return std::max(1e-2, 3e3 * std::pow(1.0 - windowDepth, 3.0));
    const double z = EyeDistance(windowDepth, perspective);
    return std::clamp(10.0 / (1e-5 + std::pow(z / 5.0, 2.0) + std::pow(z / 200.0, 6.0)), 1e-2, 3e3);
}

struct TLayers
{
    std::vector<const TFragment*> BackToFront;  // the transparent fragments that the exact answer blends
    TRgb Behind{};                               // the colour after the opaque fragments
};

TLayers LayersOf(const TPixelHistory& history)
{
    TLayers layers;
    layers.Behind = history.Clear;
    for (const std::size_t index : SortedOrder(history)) {
        const TFragment& fragment = history.Fragments[index];
        if (IsTransparentPart(fragment.Blended, fragment.Alpha))
            layers.BackToFront.push_back(&fragment);
        else
            layers.Behind = fragment.Blended ? BlendStored(history.Blend, fragment.Source, fragment.Alpha, layers.Behind)
                                             : fragment.Source;
    }
    return layers;
}

QString Number(double value, int decimals = 4)
{
    return LanguageLocale().toString(value, 'f', decimals);
}

QString Triple(const std::array<double, 3>& values, int decimals = 4)
{
    return QStringLiteral("(%1, %2, %3)").arg(Number(values[0], decimals), Number(values[1], decimals), Number(values[2], decimals));
}

QJsonArray JsonTriple(const std::array<float, 3>& values)
{
    return QJsonArray{values[0], values[1], values[2]};
}

// A composite's result before the store, in 255ths as the stored bytes count.
QJsonArray JsonResult(const std::array<float, 3>& values)
{
    return QJsonArray{255.0 * values[0], 255.0 * values[1], 255.0 * values[2]};
}

QJsonArray JsonColour(const TRgb& colour)
{
    return QJsonArray{colour[0], colour[1], colour[2]};
}

std::array<double, 3> Values(const QJsonValue& triple)
{
    const QJsonArray array = triple.toArray();
    return {array[0].toDouble(), array[1].toDouble(), array[2].toDouble()};
}

TRgb ColourOf(const QJsonValue& triple)
{
    const QJsonArray array = triple.toArray();
    return {array[0].toInt(), array[1].toInt(), array[2].toInt()};
}

// A layer as the methods' passes take it: the bytes of its colour and alpha.
TMethodLayer LayerOf(const TFragment& fragment)
{
    return {fragment.Source, AlphaByte(fragment.Alpha), 0.0F};
}

// Which pass takes each layer: peeling counts from the front; dual peeling from whichever end is nearer.
struct TPassOf
{
    int Pass = 0;
    bool FromBack = false;
};

TPassOf PassOf(TOitMethod method, int fromFront, int fromBack)
{
    if (method == TOitMethod::DualPeel && fromBack < fromFront)
        return {fromBack, true};
    return {fromFront, false};
}

} // namespace

QString OitExplanationText(const TPixelHistory& history, const TOitSetup& oit, bool perspective)
{
    const QJsonObject json = OitExplanationJson(history, oit, perspective);
    if (json.isEmpty())
        return {};
    const TLayers layers = LayersOf(history);
    const int count = static_cast<int>(layers.BackToFront.size());
    // Each fragment by its number in the history and its step, as the history lists it.
    const auto named = [&](const QJsonValue& value) {
        for (const TFragment& fragment : history.Fragments)
            if (fragment.Index == value.toInt())
                return QStringLiteral("%1. %2").arg(fragment.Index).arg(FragmentStepName(fragment));
        return QString::number(value.toInt());
    };
    QStringList lines;
    lines << Said("%1, mit --oit %2").arg(ChoiceText(*ChoiceByCode(OitChoices, static_cast<int>(oit.Method))), OitWord(oit));
    if (count == 0)
        lines << Said("   kein transparentes Fragment vor den opaken");
    if (oit.Method == TOitMethod::Peel || oit.Method == TOitMethod::DualPeel) {
        for (int k = count - 1; k >= 0; --k) {
            const TFragment& fragment = *layers.BackToFront[static_cast<std::size_t>(k)];
            const TPassOf pass = PassOf(oit.Method, count - k, k + 1);
            const QString name = QStringLiteral("%1. %2").arg(fragment.Index).arg(FragmentStepName(fragment));
            if (pass.Pass > oit.Number)
                lines << Said("   %1: von keinem Durchgang genommen").arg(name);
            else if (pass.FromBack)
                lines << Said("   %1: Durchgang %2 nimmt es von hinten").arg(name).arg(pass.Pass);
            else
                lines << Said("   %1: Durchgang %2 nimmt es von vorn").arg(name).arg(pass.Pass);
        }
        if (oit.Method == TOitMethod::Peel)
            lines << Said("   Ergebnis: vorn C = %1, durchgelassen T = %2; C + T \u00b7 %3 = %4, gespeichert %5")
                         .arg(Triple(Values(json.value("front"))), Number(json.value("revealage").toDouble()),
                              ColourTriple(layers.Behind), Triple(Values(json.value("result")), 1),
                              ColourTriple(ColourOf(json.value("stored"))));
        else
            lines << Said("   Ergebnis: vorn C = %1, durchgelassen T = %2; hinten B = %3, durchgelassen T_B = %4; "
                          "C + T \u00b7 (B + T_B \u00b7 %5) = %6, gespeichert %7")
                         .arg(Triple(Values(json.value("front"))), Number(json.value("revealage").toDouble()),
                              Triple(Values(json.value("back"))), Number(json.value("back_revealage").toDouble()),
                              ColourTriple(layers.Behind), Triple(Values(json.value("result")), 1),
                              ColourTriple(ColourOf(json.value("stored"))));
    } else if (oit.Method == TOitMethod::Weighted) {
        const QJsonArray weights = json.value("fragments").toArray();
        for (const QJsonValue& value : weights) {
            const QJsonObject one = value.toObject();
            lines << Said("   %1: Gewicht w = %2 \u00b7 %3 = %4 (Tiefe %5)")
                         .arg(named(one.value("index")))
                         .arg(Number(one.value("alpha").toDouble()), Number(one.value("weight_function").toDouble()),
                              Number(one.value("weight").toDouble()), Number(one.value("depth").toDouble(), 6));
        }
        lines << Said("   Summen: \u03a3 w \u00b7 \u03b1 \u00b7 Farbe = %1, \u03a3 w \u00b7 \u03b1 = %2; durchgelassen \u03a0 (1 \u2212 \u03b1) = %3")
                     .arg(Triple(Values(json.value("sum_weighted_colour"))), Number(json.value("sum_weighted_alpha").toDouble()),
                          Number(json.value("revealage").toDouble()));
        lines << Said("   Ergebnis: Summe / \u03a3 w \u00b7 \u03b1 \u00b7 (1 \u2212 %1) + %2 \u00b7 %1 = %3, gespeichert %4")
                     .arg(Number(json.value("revealage").toDouble()), ColourTriple(layers.Behind),
                          Triple(Values(json.value("result")), 1), ColourTriple(ColourOf(json.value("stored"))));
    } else if (oit.Method == TOitMethod::Lists) {
        QStringList sorted;
        for (const QJsonValue& value : json.value("sorted").toArray())
            sorted << named(value);
        lines << Said("   Liste von hinten nach vorn: %1 (Budget je Pixel: %2)")
                     .arg(sorted.isEmpty() ? QStringLiteral("\u2013") : sorted.join(QStringLiteral(", ")))
                     .arg(oit.Number);
        QStringList cut;
        for (const QJsonValue& value : json.value("cut").toArray())
            cut << named(value);
        if (cut.isEmpty())
            lines << Said("   das Budget schneidet nichts ab");
        else
            lines << Said("   \u00fcber das Budget hinaus angekommen und weggelassen: %1").arg(cut.join(QStringLiteral(", ")));
        lines << Said("   Ergebnis: die Liste von hinten nach vorn \u00fcber %1 gemischt, mit 8 Bit wie GL: gespeichert %2")
                     .arg(ColourTriple(layers.Behind), ColourTriple(ColourOf(json.value("stored"))));
    } else if (oit.Method == TOitMethod::Exact) {
        lines << Said("   jedes Fragment nach Tiefe von hinten nach vorn gemischt: %1").arg(ColourTriple(history.Sorted));
    }
    // Told beside the frame that the method drew: where its picture holds another byte, say so.
    if (const TRgb stored = ColourOf(json.value("stored")); history.Drawn && stored != history.Final)
        lines << Said("   GL hat %1 gespeichert, nicht %2: Die Methode nimmt Alpha und Tiefe, wie GL sie \u00fcber das Dreieck "
                      "interpoliert, das Modell die des Schritts.")
                     .arg(ColourTriple(history.Final), ColourTriple(stored));
    return lines.join('\n') + '\n';
}

QJsonObject OitExplanationJson(const TPixelHistory& history, const TOitSetup& oit, bool perspective)
{
    if (oit.Method == TOitMethod::Drawn || oit.Method == TOitMethod::Sorted)
        return {};
    const TLayers layers = LayersOf(history);
    const int count = static_cast<int>(layers.BackToFront.size());
    QJsonObject json;
    json["method"] = OitWord(oit);
    QJsonArray fragments;
    if (oit.Method == TOitMethod::Peel || oit.Method == TOitMethod::DualPeel) {
        std::vector<TMethodLayer> fromFront, fromBack;
        for (int k = count - 1; k >= 0; --k) {
            const TFragment& fragment = *layers.BackToFront[static_cast<std::size_t>(k)];
            const TPassOf pass = PassOf(oit.Method, count - k, k + 1);
            QJsonObject one;
            one["index"] = fragment.Index;
            one["pass"] = pass.Pass <= oit.Number ? QJsonValue(pass.Pass) : QJsonValue();
            if (oit.Method == TOitMethod::DualPeel)
                one["from"] = pass.FromBack ? QStringLiteral("back") : QStringLiteral("front");
            fragments.append(one);
            if (pass.Pass <= oit.Number)
                (pass.FromBack ? fromBack : fromFront).push_back(LayerOf(fragment));
        }
        // The front layers came front to back, pass by pass; the back layers blend far to near.
        std::reverse(fromBack.begin(), fromBack.end());
        const TMethodComposite composite = PeeledComposite(fromFront, fromBack, layers.Behind);
        json["fragments"] = fragments;
        json["front"] = JsonTriple(composite.Front);
        json["revealage"] = composite.Revealage;
        if (oit.Method == TOitMethod::DualPeel) {
            json["back"] = JsonTriple(composite.Back);
            json["back_revealage"] = composite.BackRevealage;
        }
        json["behind"] = QJsonArray{layers.Behind[0], layers.Behind[1], layers.Behind[2]};
        json["result"] = JsonResult(composite.Result);
        json["stored"] = JsonColour(composite.Stored);
    } else if (oit.Method == TOitMethod::Weighted) {
        // The one pass adds the layers as they are drawn.
        std::vector<const TFragment*> drawn = layers.BackToFront;
        std::sort(drawn.begin(), drawn.end(), [](const TFragment* a, const TFragment* b) { return a->Index < b->Index; });
        std::vector<TMethodLayer> inDrawingOrder;
        for (const TFragment* fragment : drawn) {
            TMethodLayer layer = LayerOf(*fragment);
            layer.Weight = static_cast<float>(WeightFunction(oit.Number, DepthFraction(*fragment), perspective));
            inDrawingOrder.push_back(layer);
        }
        for (const TFragment* fragment : layers.BackToFront) {
            const double alpha = AlphaByte(fragment->Alpha) / 255.0;
            const double depth = DepthFraction(*fragment);
            const double function = WeightFunction(oit.Number, depth, perspective);
            QJsonObject one;
            one["index"] = fragment->Index;
            one["alpha"] = alpha;
            one["depth"] = depth;
            one["weight_function"] = function;
            one["weight"] = alpha * function;
            fragments.append(one);
        }
        const TMethodComposite composite = WeightedComposite(inDrawingOrder, layers.Behind);
        json["equation"] = oit.Number;
        json["fragments"] = fragments;
        json["sum_weighted_colour"] = JsonTriple(composite.SumWeightedColour);
        json["sum_weighted_alpha"] = composite.SumWeightedAlpha;
        json["revealage"] = composite.Revealage;
        json["behind"] = QJsonArray{layers.Behind[0], layers.Behind[1], layers.Behind[2]};
        json["result"] = JsonResult(composite.Result);
        json["stored"] = JsonColour(composite.Stored);
    } else if (oit.Method == TOitMethod::Lists) {
        // A pixel's list takes the fragments as they come, in drawing order, up to its budget.
        std::vector<int> arrived;
        for (const TFragment* fragment : layers.BackToFront)
            arrived.push_back(fragment->Index);
        std::sort(arrived.begin(), arrived.end());
        QJsonArray sorted, cut;
        for (const TFragment* fragment : layers.BackToFront) {
            const auto rank = std::find(arrived.begin(), arrived.end(), fragment->Index) - arrived.begin();
            (rank < oit.Number ? sorted : cut).append(fragment->Index);
        }
        // The kept list, back to front over what lies behind, at 8 bits as GL's blending rounds.
        TRgb stored = layers.Behind;
        for (const QJsonValue& index : sorted)
            for (const TFragment* fragment : layers.BackToFront)
                if (fragment->Index == index.toInt())
                    stored = BlendStored(history.Blend, fragment->Source, fragment->Alpha, stored);
        json["budget"] = oit.Number;
        json["sorted"] = sorted;
        json["cut"] = cut;
        json["behind"] = QJsonArray{layers.Behind[0], layers.Behind[1], layers.Behind[2]};
        json["stored"] = JsonColour(stored);
    } else {
        json["sorted"] = JsonColour(history.Sorted);
        json["stored"] = JsonColour(history.Sorted);
    }
    return json;
}

TOitSetup ExplainedMethod(const TBlendSetup& blend)
{
    if (blend.Oit.InPasses() && !BlendsAsTheExamples(blend))
        return {};
    return blend.Oit;
}

void BesideMethodPicture(TPixelHistory& history, const QImage& picture)
{
    const QRgb stored = picture.pixel(history.X, history.Y);
    history.Drawn = history.Final;
    history.Final = {qRed(stored), qGreen(stored), qBlue(stored)};
}
