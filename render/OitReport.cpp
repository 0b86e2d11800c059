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

QString Triple(const double values[3], int decimals = 4)
{
    return QStringLiteral("(%1, %2, %3)").arg(Number(values[0], decimals), Number(values[1], decimals), Number(values[2], decimals));
}

QJsonArray JsonTriple(const double values[3])
{
    return QJsonArray{values[0], values[1], values[2]};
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
    } else if (oit.Method == TOitMethod::Weighted) {
        const QJsonArray weights = json.value("fragments").toArray();
        for (const QJsonValue& value : weights) {
            const QJsonObject one = value.toObject();
            lines << Said("   %1: Gewicht w = %2 \u00b7 %3 = %4 (Tiefe %5)")
                         .arg(named(one.value("index")))
                         .arg(Number(one.value("alpha").toDouble()), Number(one.value("weight_function").toDouble()),
                              Number(one.value("weight").toDouble()), Number(one.value("depth").toDouble(), 6));
        }
        const QJsonArray sums = json.value("sum_weighted_colour").toArray();
        const double sum[3] = {sums[0].toDouble(), sums[1].toDouble(), sums[2].toDouble()};
        const QJsonArray result = json.value("result").toArray();
        const double resultValues[3] = {result[0].toDouble(), result[1].toDouble(), result[2].toDouble()};
        lines << Said("   Summen: \u03a3 w \u00b7 \u03b1 \u00b7 Farbe = %1, \u03a3 w \u00b7 \u03b1 = %2; durchgelassen \u03a0 (1 \u2212 \u03b1) = %3")
                     .arg(Triple(sum), Number(json.value("sum_weighted_alpha").toDouble()),
                          Number(json.value("revealage").toDouble()));
        lines << Said("   Ergebnis: Summe / \u03a3 w \u00b7 \u03b1 \u00b7 (1 \u2212 %1) + %2 \u00b7 %1 = %3")
                     .arg(Number(json.value("revealage").toDouble()), ColourTriple(layers.Behind), Triple(resultValues, 1));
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
    } else if (oit.Method == TOitMethod::Exact) {
        lines << Said("   jedes Fragment nach Tiefe von hinten nach vorn gemischt: %1").arg(ColourTriple(history.Sorted));
    }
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
        for (int k = count - 1; k >= 0; --k) {
            const TFragment& fragment = *layers.BackToFront[static_cast<std::size_t>(k)];
            const TPassOf pass = PassOf(oit.Method, count - k, k + 1);
            QJsonObject one;
            one["index"] = fragment.Index;
            one["pass"] = pass.Pass <= oit.Number ? QJsonValue(pass.Pass) : QJsonValue();
            if (oit.Method == TOitMethod::DualPeel)
                one["from"] = pass.FromBack ? QStringLiteral("back") : QStringLiteral("front");
            fragments.append(one);
        }
        json["fragments"] = fragments;
    } else if (oit.Method == TOitMethod::Weighted) {
        double sum[3] = {0, 0, 0};
        double sumAlpha = 0.0;
        double revealage = 1.0;
        for (const TFragment* fragment : layers.BackToFront) {
            const double alpha = AlphaByte(fragment->Alpha) / 255.0;
            const double depth = DepthFraction(*fragment);
            const double function = WeightFunction(oit.Number, depth, perspective);
            const double weight = alpha * function;
            for (int c = 0; c < 3; ++c)
                sum[c] += fragment->Source[c] / 255.0 * alpha * weight;
            sumAlpha += alpha * weight;
            revealage *= 1.0 - alpha;
            QJsonObject one;
            one["index"] = fragment->Index;
            one["alpha"] = alpha;
            one["depth"] = depth;
            one["weight_function"] = function;
            one["weight"] = weight;
            fragments.append(one);
        }
        double result[3];
        for (int c = 0; c < 3; ++c)
            result[c] = 255.0 * ((sumAlpha > 0 ? sum[c] / std::clamp(sumAlpha, 1e-4, 5e4) : 0.0) * (1.0 - revealage) +
                                 layers.Behind[c] / 255.0 * revealage);
        json["equation"] = oit.Number;
        json["fragments"] = fragments;
        json["sum_weighted_colour"] = JsonTriple(sum);
        json["sum_weighted_alpha"] = sumAlpha;
        json["revealage"] = revealage;
        json["behind"] = QJsonArray{layers.Behind[0], layers.Behind[1], layers.Behind[2]};
        json["result"] = JsonTriple(result);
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
        json["budget"] = oit.Number;
        json["sorted"] = sorted;
        json["cut"] = cut;
    } else {
        json["sorted"] = QJsonArray{history.Sorted[0], history.Sorted[1], history.Sorted[2]};
    }
    return json;
}

TOitSetup ExplainedMethod(const TBlendSetup& blend)
{
    if (blend.Oit.InPasses() && !BlendsAsTheExamples(blend))
        return {};
    return blend.Oit;
}
