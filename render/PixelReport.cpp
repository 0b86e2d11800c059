// The wording of a pixel's history, translated in the context "History", and its JSON form.
#include "PixelReport.h"

#include "Language.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QJsonArray JsonTriple(const TRgb& colour)
{
    return {colour[0], colour[1], colour[2]};
}

// A number as the JSON keeps it: at most that many significant digits, so that a float given to GL
// reads as written (0.05, not 0.0500000007).
double Rounded(double value, int digits)
{
    return QString::number(value, 'g', digits).toDouble();
}

QJsonValue SideJson(TSide side)
{
    switch (side) {
    case TSide::Front: return QStringLiteral("front");
    case TSide::Back: return QStringLiteral("back");
    case TSide::None: break;
    }
    return QJsonValue::Null;
}

const char* DepthWord(TDepthTest depth)
{
    switch (depth) {
    case TDepthTest::Passed: return "passed";
    case TDepthTest::Failed: return "failed";
    case TDepthTest::Off: break;
    }
    return "off";
}

std::array<double, 3> Linear(const TRgb& colour)
{
    return {SrgbToLinear(colour[0] / 255.0), SrgbToLinear(colour[1] / 255.0), SrgbToLinear(colour[2] / 255.0)};
}

QString DecimalTriple(const std::array<double, 3>& values)
{
    const QLocale locale = LanguageLocale();
    return QStringLiteral("(%1, %2, %3)")
        .arg(locale.toString(values[0], 'f', 3), locale.toString(values[1], 'f', 3), locale.toString(values[2], 'f', 3));
}

// A factor as the arithmetic shows it: one number where the channels agree, else a triple.
QString FactorText(const std::array<double, 3>& factors)
{
    if (factors[0] == factors[1] && factors[1] == factors[2])
        return LanguageLocale().toString(factors[0], 'f', 3);
    return DecimalTriple(factors);
}

// The arithmetic of an equation from its parts, as texts: the factors and colours of source and
// destination, the text before the shares, the shares and the result.
QString EquationText(int equation, const QString& sourceFactor, const QString& source, const QString& destinationFactor,
                     const QString& destination, const QString& beforeShares, const QString& sourceShare,
                     const QString& destinationShare, const QString& result)
{
    switch (equation) {
    case GL_FUNC_SUBTRACT:
        return QStringLiteral("%1 \u00b7 %2 \u2212 %3 \u00b7 %4%5= %6 \u2212 %7 = %8")
            .arg(sourceFactor, source, destinationFactor, destination, beforeShares, sourceShare, destinationShare, result);
    case GL_FUNC_REVERSE_SUBTRACT:
        return QStringLiteral("%1 \u00b7 %2 \u2212 %3 \u00b7 %4%5= %6 \u2212 %7 = %8")
            .arg(destinationFactor, destination, sourceFactor, source, beforeShares, destinationShare, sourceShare, result);
    case GL_MIN: return QStringLiteral("min(%1, %2) = %3").arg(source, destination, result);
    case GL_MAX: return QStringLiteral("max(%1, %2) = %3").arg(source, destination, result);
    default: break;
    }
    return QStringLiteral("%1 \u00b7 %2 + %3 \u00b7 %4%5= %6 + %7 = %8")
        .arg(sourceFactor, source, destinationFactor, destination, beforeShares, sourceShare, destinationShare, result);
}

bool UsesFactors(int equation)
{
    return equation != GL_MIN && equation != GL_MAX;
}

} // namespace

QString DecimalText(double value)
{
    return LanguageLocale().toString(value, 'f', 2);
}

double UsedAlpha(double alpha)
{
    return std::clamp(alpha, 0.0, 1.0);
}

QString AlphaText(double alpha)
{
    return DecimalText(UsedAlpha(alpha));
}

int AlphaByte(double alpha)
{
    return static_cast<int>(std::lround(255.0 * UsedAlpha(alpha)));
}

QString ColourTriple(const TRgb& colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour[0]).arg(colour[1]).arg(colour[2]);
}

QString DepthTestText(TDepthTest depth)
{
    switch (depth) {
    case TDepthTest::Passed: return Translated("History", "Tiefentest bestanden");
    case TDepthTest::Failed: return Translated("History", "Tiefentest nicht bestanden, Farbe bleibt");
    case TDepthTest::Off: break;
    }
    return Translated("History", "Tiefentest aus");
}

QString StepName(TDrawStep step, int face, TSide side)
{
    const QString name = Translated("Steps", DrawStepRow(step).Name);
    if (const TCubeFaceRow* row = CubeFaceRow(face))
        return Translated("History", "%1, Fl\xC3\xA4" "che %2 (%3)").arg(name).arg(face).arg(Translated("Steps", row->Name));
    switch (side) {
    case TSide::Front: return Translated("History", "%1, Vorderseite").arg(name);
    case TSide::Back: return Translated("History", "%1, R\xC3\xBC" "ckseite").arg(name);
    case TSide::None: break;
    }
    return name;
}

QString FragmentStepName(const TFragment& fragment)
{
    return StepName(fragment.Step, fragment.Face, fragment.Side);
}

TBlendTerms BlendTerms(const TFragment& fragment, const TBlendSetup& blend)
{
    TBlendTerms terms;
    const int alpha = AlphaByte(fragment.Alpha);
    for (int channel = 0; channel < 3; ++channel) {
        const int sourceFactor = FactorByte(blend.Colour.Source, channel, fragment.Source, alpha, fragment.Before, blend.Constant);
        const int destinationFactor =
            FactorByte(blend.Colour.Destination, channel, fragment.Source, alpha, fragment.Before, blend.Constant);
        terms.SourceFactors[channel] = sourceFactor;
        terms.DestinationFactors[channel] = destinationFactor;
        if (!UsesFactors(blend.Equation))
            continue;
        // Exact shares in 255ths of a colour step, and each rounded alone.
        const int source = sourceFactor * fragment.Source[channel];
        const int destination = destinationFactor * fragment.Before[channel];
        const int sourceRounded = ProductByte(fragment.Source[channel], sourceFactor);
        const int destinationRounded = ProductByte(fragment.Before[channel], destinationFactor);
        const int after = fragment.After[channel];
        // Whether the result was clamped, and the destination share that gives the result with a
        // given source share.
        bool clamped = source + destination > 255 * 255;
        if (blend.Equation == GL_FUNC_SUBTRACT)
            clamped = source < destination;
        else if (blend.Equation == GL_FUNC_REVERSE_SUBTRACT)
            clamped = destination < source;
        const auto destinationFor = [&](int sourceShare) {
            if (blend.Equation == GL_FUNC_SUBTRACT)
                return sourceShare - after;
            if (blend.Equation == GL_FUNC_REVERSE_SUBTRACT)
                return after + sourceShare;
            return after - sourceShare;
        };
        if (clamped) {
            terms.SourceShare[channel] = sourceRounded;
            terms.DestinationShare[channel] = destinationRounded;
            continue;
        }
        const auto stray = [&](int sourceShare) {
            return std::abs(255 * sourceShare - source) + std::abs(255 * destinationFor(sourceShare) - destination);
        };
        const int lower = source / 255;
        const int nearest = (2 * source + 255) / 510;
        const int other = nearest == lower ? lower + 1 : lower;
        const int chosen = stray(other) < stray(nearest) ? other : nearest;
        terms.SourceShare[channel] = chosen;
        terms.DestinationShare[channel] = destinationFor(chosen);
    }
    return terms;
}

double DepthFraction(const TFragment& fragment)
{
    return Rounded(static_cast<double>(fragment.WindowDepth) / WindowDepthSteps, 8);
}

namespace {

bool DefaultFactors(const TBlendSetup& blend)
{
    const TBlendSetup examples;
    return blend.Colour == examples.Colour && blend.Equation == examples.Equation;
}

QString BlendNames(const TBlendSetup& blend)
{
    if (!UsesFactors(blend.Equation))
        return BlendWord(BlendEquationChoices, blend.Equation);
    return QStringLiteral("%1, %2, %3")
        .arg(BlendWord(BlendFactorChoices, blend.Colour.Source), BlendWord(BlendFactorChoices, blend.Colour.Destination),
             BlendWord(BlendEquationChoices, blend.Equation));
}

// Under sRGB: the same arithmetic on the linear values, and the colour stored.
QString LinearArithmetic(const TFragment& fragment, const TBlendSetup& blend, const QString& beforeShares)
{
    const auto source = Linear(fragment.Source);
    const auto before = Linear(fragment.Before);
    const double alpha = UsedAlpha(fragment.Alpha);
    std::array<double, 3> sourceFactors{}, destinationFactors{}, sourceShares{}, destinationShares{}, result{};
    for (int c = 0; c < 3; ++c) {
        sourceFactors[c] = FactorValue(blend.Colour.Source, c, source, alpha, before, blend.Constant);
        destinationFactors[c] = FactorValue(blend.Colour.Destination, c, source, alpha, before, blend.Constant);
        sourceShares[c] = sourceFactors[c] * source[c];
        destinationShares[c] = destinationFactors[c] * before[c];
        result[c] = std::clamp(CombineTerms(blend.Equation, sourceShares[c], destinationShares[c], source[c], before[c]),
                               0.0, 1.0);
    }
    return EquationText(blend.Equation, FactorText(sourceFactors), DecimalTriple(source), FactorText(destinationFactors),
                        DecimalTriple(before), beforeShares, DecimalTriple(sourceShares), DecimalTriple(destinationShares),
                        DecimalTriple(result)) +
           Translated("History", ", gespeichert %1").arg(ColourTriple(fragment.After));
}

} // namespace

QString BlendArithmetic(const TFragment& fragment, const TBlendSetup& blend, const QString& beforeShares)
{
    if (blend.Srgb)
        return LinearArithmetic(fragment, blend, beforeShares);
    const TBlendTerms terms = BlendTerms(fragment, blend);
    const auto factors = [](const TRgb& bytes) {
        return std::array<double, 3>{bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0};
    };
    return EquationText(blend.Equation, FactorText(factors(terms.SourceFactors)), ColourTriple(fragment.Source),
                        FactorText(factors(terms.DestinationFactors)), ColourTriple(fragment.Before), beforeShares,
                        ColourTriple(terms.SourceShare), ColourTriple(terms.DestinationShare), ColourTriple(fragment.After));
}

QString BlendText(const TFragment& fragment, const TBlendSetup& blend)
{
    if (!fragment.Blended)
        return Translated("History", "nicht gemischt");
    const QString arithmetic = BlendArithmetic(fragment, blend, QStringLiteral(" "));
    if (DefaultFactors(blend) && !blend.Srgb)
        return Translated("History", "gemischt: %1").arg(arithmetic);
    QString names = BlendNames(blend);
    if (blend.Srgb)
        names += Translated("History", ", linear");
    return Translated("History", "gemischt (%1): %2").arg(names, arithmetic);
}

QString SortedText(const TPixelHistory& history)
{
    int farthest = 0;
    for (int c = 0; c < 3; ++c)
        farthest = std::max(farthest, std::abs(history.Sorted[c] - history.Final[c]));
    if (farthest == 0)
        return Translated("History", "Von hinten nach vorn gemischt %1: gleich der Endfarbe").arg(ColourTriple(history.Sorted));
    return Translated("History", "Von hinten nach vorn gemischt %1: bis zu %2 von der Endfarbe entfernt")
        .arg(ColourTriple(history.Sorted))
        .arg(farthest);
}

QStringList HistoryNotes(const TPixelHistory& history)
{
    QStringList notes;
    if (history.Fragments.empty())
        notes << Translated("History", "Kein Fragment hat diesen Pixel erreicht; er beh\xC3\xA4lt den Hintergrund.");
    if (history.Truncated)
        notes << Translated("History", "Nach %1 Fragmenten abgeschnitten: weitere folgen, die Endfarbe ist die des ganzen Bildes.")
                     .arg(MaximumToldFragments);
    return notes;
}

QString HistoryText(const TPixelHistory& history)
{
    QStringList lines;
    lines << Translated("History", "Pixel (%1, %2), Hintergrund %3").arg(history.X).arg(history.Y).arg(ColourTriple(history.Clear));
    for (const TFragment& fragment : history.Fragments) {
        lines << QStringLiteral("%1. %2").arg(fragment.Index).arg(FragmentStepName(fragment));
        lines << QStringLiteral("   ") + Translated("History", "vorher %1, Fragment %2, Alpha %3, Tiefe %4")
                                             .arg(ColourTriple(fragment.Before), ColourTriple(fragment.Source),
                                                  AlphaText(fragment.Alpha),
                                                  LanguageLocale().toString(DepthFraction(fragment), 'g', 8));
        QString what = DepthTestText(fragment.Depth);
        if (fragment.Depth != TDepthTest::Failed)
            what += QStringLiteral(", ") + BlendText(fragment, history.Blend);
        lines << QStringLiteral("   ") + what;
        lines << QStringLiteral("   ") + Translated("History", "nachher %1").arg(ColourTriple(fragment.After));
    }
    lines << HistoryNotes(history);
    lines << Translated("History", "Endfarbe %1").arg(ColourTriple(history.Final));
    lines << SortedText(history);
    return lines.join('\n') + '\n';
}

QJsonObject BlendJson(const TBlendSetup& blend)
{
    const TBlendFactors alpha = blend.AlphaFactors();
    return {{QStringLiteral("src"), BlendWord(BlendFactorChoices, blend.Colour.Source)},
            {QStringLiteral("dst"), BlendWord(BlendFactorChoices, blend.Colour.Destination)},
            {QStringLiteral("src_alpha"), BlendWord(BlendFactorChoices, alpha.Source)},
            {QStringLiteral("dst_alpha"), BlendWord(BlendFactorChoices, alpha.Destination)},
            {QStringLiteral("equation"), BlendWord(BlendEquationChoices, blend.Equation)},
            {QStringLiteral("equation_alpha"), BlendWord(BlendEquationChoices, blend.EquationAlpha)}};
}

double AlphaJson(float alpha)
{
    return Rounded(alpha, 6);
}

QString HistoryJson(const TPixelHistory& history)
{
    QJsonArray fragments;
    for (const TFragment& fragment : history.Fragments) {
        const TCubeFaceRow* face = CubeFaceRow(fragment.Face);
        QJsonObject object{
            {QStringLiteral("index"), fragment.Index},
            {QStringLiteral("id"), QString::fromLatin1(DrawStepRow(fragment.Step).Id)},
            {QStringLiteral("face"), face != nullptr ? QJsonValue(face->Number) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("side"), SideJson(fragment.Side)},
            {QStringLiteral("step"), FragmentStepName(fragment)},
            {QStringLiteral("before"), JsonTriple(fragment.Before)},
            {QStringLiteral("source"), JsonTriple(fragment.Source)},
            {QStringLiteral("alpha"), AlphaJson(fragment.Alpha)},
            {QStringLiteral("depth_test"), QString::fromLatin1(DepthWord(fragment.Depth))},
            {QStringLiteral("blended"), fragment.Blended},
            {QStringLiteral("after"), JsonTriple(fragment.After)},
            {QStringLiteral("depth"), DepthFraction(fragment)},
        };
        if (fragment.Blended) {
            const TBlendSetup& blend = history.Blend;
            object.insert(QStringLiteral("blend"), BlendJson(blend));
            if (blend.Srgb) {
                const auto linear = [](const TRgb& colour) {
                    const auto values = Linear(colour);
                    return QJsonArray{Rounded(values[0], 6), Rounded(values[1], 6), Rounded(values[2], 6)};
                };
                object.insert(QStringLiteral("linear"), QJsonObject{{QStringLiteral("before"), linear(fragment.Before)},
                                                                    {QStringLiteral("source"), linear(fragment.Source)},
                                                                    {QStringLiteral("after"), linear(fragment.After)}});
            }
        }
        fragments.append(object);
    }
    const QJsonObject object{
        {QStringLiteral("pixel"), QJsonArray{history.X, history.Y}},
        {QStringLiteral("clear"), JsonTriple(history.Clear)},
        {QStringLiteral("final"), JsonTriple(history.Final)},
        {QStringLiteral("truncated"), history.Truncated},
        {QStringLiteral("sorted"), JsonTriple(history.Sorted)},
        {QStringLiteral("fragments"), fragments},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + '\n';
}
