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
    // The words are fixed JSON values and stay untranslated. None leaves the switch and becomes
    // null, so a reader can tell a fragment without a side from either side.
    switch (side) {
    case TSide::Front: return QStringLiteral("front");
    case TSide::Back: return QStringLiteral("back");
    case TSide::None: break;
    }
    return QJsonValue::Null;
}

} // namespace

QJsonValue FaceSeenJson(std::optional<TFaceDirection> seen)
{
    // An unknown direction has to leave here, since the table lookup below dereferences the
    // optional.
    if (!seen)
        return QJsonValue::Null;
    return QString::fromLatin1(FaceDirectionRow(*seen).Id);
}

namespace {

// The untranslated counterpart of DepthTestText: HistoryJson writes these words, so they must stay
// the same in every language.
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
    // The transfer function works on 0 to 1, so the byte is divided by 255 first: 255 gives 1.0,
    // and 128 gives about 0.216, not 0.502.
    return {SrgbToLinear(colour[0] / 255.0), SrgbToLinear(colour[1] / 255.0), SrgbToLinear(colour[2] / 255.0)};
}

QString DecimalTriple(const std::array<double, 3>& values)
{
    // Numbers follow the chosen language. Under a locale with a decimal comma a triple reads
    // (0,500, 0,250, 1,000), so this text is for people and not for parsing.
    const QLocale locale = LanguageLocale();
    return QStringLiteral("(%1, %2, %3)")
        .arg(locale.toString(values[0], 'f', 3), locale.toString(values[1], 'f', 3), locale.toString(values[2], 'f', 3));
}

QString WholeTriple(const std::array<double, 3>& values)
{
    // The cast cuts toward zero and does not round, so the values should already be whole: 63.9
    // would read 63. Negative values keep their sign, which lets an unsaturated difference such as
    // -20 show.
    return QStringLiteral("(%1, %2, %3)")
        .arg(static_cast<int>(values[0]))
        .arg(static_cast<int>(values[1]))
        .arg(static_cast<int>(values[2]));
}

// A factor as the arithmetic shows it: one number where the channels agree, else a triple.
QString FactorText(const std::array<double, 3>& factors)
{
    // The comparison is exact, before any rounding to three places. Factors of 0.3 in all channels
    // read as 0.300; factors that differ only beyond the third place still give a triple, with
    // equal-looking numbers.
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
    // The parts arrive as finished text, so this only chooses their order and signs. beforeShares
    // stands directly between the products and the equals sign, with no space of its own: the
    // caller must bring the separator, as BlendText does with a single space.
    switch (equation) {
    case GL_FUNC_SUBTRACT:
        return QStringLiteral("%1 \u00b7 %2 \u2212 %3 \u00b7 %4%5= %6 \u2212 %7 = %8")
            .arg(sourceFactor, source, destinationFactor, destination, beforeShares, sourceShare, destinationShare, result);
    case GL_FUNC_REVERSE_SUBTRACT:
        return QStringLiteral("%1 \u00b7 %2 \u2212 %3 \u00b7 %4%5= %6 \u2212 %7 = %8")
            .arg(destinationFactor, destination, sourceFactor, source, beforeShares, destinationShare, sourceShare, result);
    // GL ignores the factors for minimum and maximum, so the bare colours are compared, and the
    // factors, the shares and beforeShares are dropped.
    case GL_MIN: return QStringLiteral("min(%1, %2) = %3").arg(source, destination, result);
    case GL_MAX: return QStringLiteral("max(%1, %2) = %3").arg(source, destination, result);
    default: break;
    }
    // GL_FUNC_ADD comes here, as does any equation without a case above.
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
    // Alpha outside 0 to 1 counts as the nearer end, so 1.5 is used as 1. The text and the byte
    // both go through here and therefore agree on the value.
    return std::clamp(alpha, 0.0, 1.0);
}

QString AlphaText(double alpha)
{
    return DecimalText(UsedAlpha(alpha));
}

int AlphaByte(double alpha)
{
    // lround takes halves away from zero: alpha 0.5 gives 127.5 and so 128. As the alpha is
    // clamped first, the result stays within 0 to 255.
    return static_cast<int>(std::lround(255.0 * UsedAlpha(alpha)));
}

QString ColourTriple(const TRgb& colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour[0]).arg(colour[1]).arg(colour[2]);
}

QString DepthTestText(TDepthTest depth)
{
    // The wording for a failed test already says that the colour stays, which is why HistoryText
    // adds no blending text after it.
    switch (depth) {
    case TDepthTest::Passed: return Translated("History", "Tiefentest bestanden");
    case TDepthTest::Failed: return Translated("History", "Tiefentest nicht bestanden, Farbe bleibt");
    case TDepthTest::Off: break;
    }
    return Translated("History", "Tiefentest aus");
}

QString StepName(TDrawStep step, int face, std::optional<TFaceDirection> seen, TSide side)
{
    // Step and direction names are looked up in the context "Steps", while the patterns around
    // them belong to "History". A name looked up in the wrong context would miss its translation.
    const QString name = Translated("Steps", DrawStepRow(step).Name);
    // A face with a row in the table decides the wording, and the side is then ignored. Without a
    // row, as for steps other than the cube's, the side is considered below.
    if (const TCubeFaceRow* row = CubeFaceRow(face)) {
        // The number keeps the drawing order; the word is where the viewer sees the face, which
        // only a frame's view can tell.
        if (!seen)
            return Translated("History", "%1, Fl\xC3\xA4" "che %2").arg(name).arg(row->Number);
        // The literal is split before "che" because a hex escape takes every hex digit that
        // follows, and c is one. Joined, the escape would swallow it and no longer mean the single
        // byte A4. The same holds for the split before "ckseite" below.
        return Translated("History", "%1, Fl\xC3\xA4" "che %2 (%3)")
            .arg(name)
            .arg(row->Number)
            .arg(Translated("Steps", FaceDirectionRow(*seen).Name));
    }
    switch (side) {
    case TSide::Front: return Translated("History", "%1, Vorderseite").arg(name);
    case TSide::Back: return Translated("History", "%1, R\xC3\xBC" "ckseite").arg(name);
    case TSide::None: break;
    }
    return name;
}

QString FragmentStepName(const TFragment& fragment)
{
    return StepName(fragment.Step, fragment.Face, fragment.Seen, fragment.Side);
}

TBlendArithmetic FragmentArithmetic(const TFragment& fragment, const TBlendSetup& blend)
{
    // The blend is computed anew from the fragment's source, alpha and the colour before it. What
    // GL stored in After is not consulted, so DriverNote can hold the two against each other.
    return BlendArithmeticOf(blend, SourceOfStored(blend, fragment.Source), fragment.Alpha, fragment.Before);
}

QString DriverNote(const TFragment& fragment, const TBlendSetup& blend)
{
    // Without blending there is no equation to compare, and a fragment that failed the depth test
    // wrote nothing. An empty text means that there is nothing to note.
    if (!fragment.Blended || fragment.Depth == TDepthTest::Failed)
        return {};
    const TRgb model = FragmentArithmetic(fragment, blend).Stored;
    if (model == fragment.After)
        return {};
    // The source is known only from its stored byte. Where that does not pin down the exact
    // colour, the inexact input may explain the difference, so this is asked before the driver's
    // rounding is named as the cause.
    if (!SourceExactlyKnown(blend, fragment.Source))
        return Translated("History", "GL hat %1 gespeichert, nicht %2: Die Farbe des Fragments ist nur als gespeichertes "
                                     "Byte bekannt, auf eine halbe Stufe genau.")
            .arg(ColourTriple(fragment.After), ColourTriple(model));
    return Translated("History", "GL hat %1 gespeichert, nicht %2: Dieser Treiber rundet anders als das Modell.")
        .arg(ColourTriple(fragment.After), ColourTriple(model));
}

double DepthFraction(const TFragment& fragment)
{
    // The cast keeps this from being an integer division, which would give 0 for everything but
    // the far end. Depths run from 0 to 1 in steps of about 0.00000006, so eight digits keep
    // neighbouring depths apart: 8388608 becomes 0.50000003.
    return Rounded(static_cast<double>(fragment.WindowDepth) / WindowDepthSteps, 8);
}

namespace {

bool DefaultFactors(const TBlendSetup& blend)
{
    // A default-constructed set-up serves as the reference, so changed defaults carry over by
    // themselves. Only the colour factors and the equation are compared; BlendText asks for sRGB
    // separately.
    const TBlendSetup examples;
    return blend.Colour == examples.Colour && blend.Equation == examples.Equation;
}

QString BlendNames(const TBlendSetup& blend)
{
    // Minimum and maximum take no factors, so naming them would suggest an influence they do not
    // have.
    if (!UsesFactors(blend.Equation))
        return BlendWord(BlendEquationChoices, blend.Equation);
    return QStringLiteral("%1, %2, %3")
        .arg(BlendWord(BlendFactorChoices, blend.Colour.Source), BlendWord(BlendFactorChoices, blend.Colour.Destination),
             BlendWord(BlendEquationChoices, blend.Equation));
}

// The result of the equation: where it saturated, the unsaturated value and then the stored one.
QString ResultText(const TBlendArithmetic& arithmetic, const QString& combined, const QString& stored)
{
    bool saturated = false;
    // One channel out of range is enough to show both triples. The limit depends on the scale:
    // linear values run to 1, the others to 255. A combined (300, 120, 40) stored as (255, 120,
    // 40) is shown with an arrow between the two.
    for (const TBlendChannel& channel : arithmetic.Channels)
        saturated = saturated || channel.Combined < 0.0 || channel.Combined > (arithmetic.Linear ? 1.0 : 255.0);
    return saturated ? combined + QStringLiteral(" \u2192 ") + stored : stored;
}

} // namespace

QString BlendArithmetic(const TFragment& fragment, const TBlendSetup& blend, const QString& beforeShares)
{
    const TBlendArithmetic arithmetic = FragmentArithmetic(fragment, blend);
    std::array<double, 3> sourceFactors{}, destinationFactors{}, sources{}, destinations{}, sourceShares{},
        destinationShares{}, combined{}, clamped{};
    // The arithmetic comes channel by channel, but the text needs each term as a triple over the
    // channels, so the loop regroups it.
    for (int c = 0; c < 3; ++c) {
        const TBlendChannel& channel = arithmetic.Channels[c];
        sourceFactors[c] = channel.SourceFactor;
        destinationFactors[c] = channel.DestinationFactor;
        sources[c] = channel.Source;
        destinations[c] = channel.Destination;
        sourceShares[c] = channel.SourceShare;
        destinationShares[c] = channel.DestinationShare;
        combined[c] = channel.Combined;
        // This clamp fits the linear scale only. The branch for byte values leaves it unused and
        // takes the stored colour as its saturated result.
        clamped[c] = std::clamp(channel.Combined, 0.0, 1.0);
    }
    // Linear values are fractions and need decimals. The stored bytes are added at the end because
    // the equation's own result is not on their scale.
    if (arithmetic.Linear)
        return EquationText(blend.Equation, FactorText(sourceFactors), DecimalTriple(sources), FactorText(destinationFactors),
                            DecimalTriple(destinations), beforeShares, DecimalTriple(sourceShares),
                            DecimalTriple(destinationShares),
                            ResultText(arithmetic, DecimalTriple(combined), DecimalTriple(clamped))) +
               Translated("History", ", gespeichert %1").arg(ColourTriple(arithmetic.Stored));
    return EquationText(blend.Equation, FactorText(sourceFactors), WholeTriple(sources), FactorText(destinationFactors),
                        WholeTriple(destinations), beforeShares, WholeTriple(sourceShares), WholeTriple(destinationShares),
                        ResultText(arithmetic, WholeTriple(combined), ColourTriple(arithmetic.Stored)));
}

QString BlendText(const TFragment& fragment, const TBlendSetup& blend)
{
    // The depth verdict is not looked at here; a caller has to leave out fragments that failed, as
    // HistoryText does.
    if (!fragment.Blended)
        return Translated("History", "nicht gemischt");
    const QString arithmetic = BlendArithmetic(fragment, blend, QStringLiteral(" "));
    // The default set-up goes unnamed. Any other factors or equation, or blending in linear light,
    // are named in brackets before the arithmetic.
    if (DefaultFactors(blend) && !blend.Srgb)
        return Translated("History", "gemischt: %1").arg(arithmetic);
    QString names = BlendNames(blend);
    if (blend.Srgb)
        names += Translated("History", ", linear");
    return Translated("History", "gemischt (%1): %2").arg(names, arithmetic);
}

namespace {

QString FragmentNumbers(const std::vector<const TFragment*>& fragments)
{
    QStringList numbers;
    for (const TFragment* fragment : fragments)
        numbers << QString::number(fragment->Index);
    // These are the numbers counted from 1 that HistoryText prints before each fragment, not
    // places in the vector. An empty list becomes a dash so that the sentence around it has no
    // gap.
    return numbers.isEmpty() ? QStringLiteral("\u2013") : numbers.join(QStringLiteral(", "));
}

} // namespace

QString SortedText(const TPixelHistory& history)
{
    const QString sorted = ColourTriple(history.Sorted);
    // The sorted order is the frame's own, told against the frame as drawn; beside a method's
    // picture that is not the final colour, and the words say so.
    const bool beside = history.Drawn.has_value();
    if (history.Sorted == history.Drawn.value_or(history.Final))
        return Translated("History", beside ? "Von hinten nach vorn gemischt %1: gleich der Endfarbe wie gezeichnet"
                                            : "Von hinten nach vorn gemischt %1: gleich der Endfarbe")
            .arg(sorted);
    // What the frame wrote, in its order, against what the sorted order writes.
    std::vector<const TFragment*> drawn;
    for (const TFragment& fragment : history.Fragments)
        if (fragment.Depth != TDepthTest::Failed)
            drawn.push_back(&fragment);
    std::vector<const TFragment*> inOrder;
    for (const std::size_t index : SortedOrder(history))
        inOrder.push_back(&history.Fragments[index]);
    if (inOrder != drawn) {
        auto sameSet = inOrder;
        auto drawnSet = drawn;
        std::sort(sameSet.begin(), sameSet.end());
        std::sort(drawnSet.begin(), drawnSet.end());
        static const char* const Reasons[2][2] = {
            {QT_TRANSLATE_NOOP("History", "Von hinten nach vorn gemischt %1: anders als die Endfarbe, "
                                          "da in anderer Reihenfolge (sortiert %2; gezeichnet %3)"),
             QT_TRANSLATE_NOOP("History", "Von hinten nach vorn gemischt %1: anders als die Endfarbe, "
                                          "da andere Fragmente verdeckt sind (sortiert %2; gezeichnet %3)")},
            {QT_TRANSLATE_NOOP("History", "Von hinten nach vorn gemischt %1: anders als die Endfarbe wie gezeichnet, "
                                          "da in anderer Reihenfolge (sortiert %2; gezeichnet %3)"),
             QT_TRANSLATE_NOOP("History", "Von hinten nach vorn gemischt %1: anders als die Endfarbe wie gezeichnet, "
                                          "da andere Fragmente verdeckt sind (sortiert %2; gezeichnet %3)")}};
        const char* reason = Reasons[beside ? 1 : 0][sameSet == drawnSet ? 0 : 1];
        return Translated("History", reason).arg(sorted, FragmentNumbers(inOrder), FragmentNumbers(drawn));
    }
    // The same fragments in the same order: the model and GL differ.
    const bool exactlyKnown = std::all_of(drawn.begin(), drawn.end(), [&history](const TFragment* fragment) {
        return !fragment->Blended || SourceExactlyKnown(history.Blend, fragment->Source);
    });
    if (!exactlyKnown)
        return Translated("History", "Von hinten nach vorn gemischt %1: in derselben Reihenfolge; die Farben der Fragmente "
                                     "sind nur auf eine halbe Stufe bekannt")
            .arg(sorted);
    return Translated("History", "Von hinten nach vorn gemischt %1: in derselben Reihenfolge, aber dieser Treiber rundet "
                                 "anders als das Modell")
        .arg(sorted);
}

QString DrawnFinalText(const TPixelHistory& history)
{
    return history.Drawn ? Translated("History", "Endfarbe wie gezeichnet %1").arg(ColourTriple(*history.Drawn)) : QString();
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
        if (const QString note = DriverNote(fragment, history.Blend); !note.isEmpty())
            lines << QStringLiteral("   ") + note;
        lines << QStringLiteral("   ") + Translated("History", "nachher %1").arg(ColourTriple(fragment.After));
    }
    lines << HistoryNotes(history);
    if (history.Drawn) {
        lines << DrawnFinalText(history);
        lines << SortedText(history);
        lines << Translated("History", "Endfarbe %1").arg(ColourTriple(history.Final));
    } else {
        lines << Translated("History", "Endfarbe %1").arg(ColourTriple(history.Final));
        lines << SortedText(history);
    }
    return lines.join('\n') + '\n';
}

namespace {

// The shortest decimal that reads back as the same float, so that the page's model starts from GL's
// own numbers: 0.3 for 0.3F, where 6 digits could name a neighbour of a value at a rounding tie.
double FloatJson(float value)
{
    // The test is made as a float, since that is what GL received. 0.3F passes at six digits as
    // 0.3, while one third as a float needs eight and becomes 0.33333334.
    for (int digits = 6; digits < 9; ++digits)
        if (const double rounded = Rounded(value, digits); static_cast<float>(rounded) == value)
            return rounded;
    // Nine significant digits identify any finite single-precision float, so this last step needs
    // no test.
    return Rounded(value, 9);
}

} // namespace

QJsonObject BlendJson(const TBlendSetup& blend)
{
    // The alpha factors are written out even where they match the colour's, so that a reader of
    // the JSON needs no rule for a missing pair.
    const TBlendFactors alpha = blend.AlphaFactors();
    QJsonArray constant;
    for (const float value : blend.Constant)
        constant.append(FloatJson(value));
    return {{QStringLiteral("src"), BlendWord(BlendFactorChoices, blend.Colour.Source)},
            {QStringLiteral("dst"), BlendWord(BlendFactorChoices, blend.Colour.Destination)},
            {QStringLiteral("src_alpha"), BlendWord(BlendFactorChoices, alpha.Source)},
            {QStringLiteral("dst_alpha"), BlendWord(BlendFactorChoices, alpha.Destination)},
            {QStringLiteral("equation"), BlendWord(BlendEquationChoices, blend.Equation)},
            {QStringLiteral("equation_alpha"), BlendWord(BlendEquationChoices, blend.EquationAlpha)},
            {QStringLiteral("constant"), constant},
            {QStringLiteral("srgb"), blend.Srgb}};
}

double AlphaJson(float alpha)
{
    // Unlike AlphaText, this does not clamp: an alpha of 1.5 stays 1.5, as the drawing code gave
    // it.
    return FloatJson(alpha);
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
            {QStringLiteral("face_seen"), face != nullptr ? FaceSeenJson(fragment.Seen) : QJsonValue(QJsonValue::Null)},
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
    QJsonObject object{
        {QStringLiteral("pixel"), QJsonArray{history.X, history.Y}},
        {QStringLiteral("clear"), JsonTriple(history.Clear)},
        {QStringLiteral("final"), JsonTriple(history.Final)},
        {QStringLiteral("truncated"), history.Truncated},
        {QStringLiteral("sorted"), JsonTriple(history.Sorted)},
        {QStringLiteral("fragments"), fragments},
    };
    if (history.Drawn)
        object.insert(QStringLiteral("final_as_drawn"), JsonTriple(*history.Drawn));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + '\n';
}
