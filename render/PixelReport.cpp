// The wording of a pixel's history, translated in the context "History", and its JSON form.
#include "PixelReport.h"

#include "Language.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QString JsonTriple(const TRgb& colour)
{
    return QStringLiteral("[%1, %2, %3]").arg(colour[0]).arg(colour[1]).arg(colour[2]);
}

QString JsonString(const QString& text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar character : text) {
        if (character == '"' || character == '\\')
            quoted += '\\' + QString(character);
        else if (character.unicode() < 0x20)
            quoted += QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
        else
            quoted += character;
    }
    return quoted + '"';
}

QString SideJson(TSide side)
{
    switch (side) {
    case TSide::Front: return QStringLiteral("\"front\"");
    case TSide::Back: return QStringLiteral("\"back\"");
    case TSide::None: break;
    }
    return QStringLiteral("null");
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

TBlendTerms BlendTerms(const TFragment& fragment)
{
    TBlendTerms terms;
    terms.SourceFactor = AlphaByte(fragment.Alpha);
    for (int channel = 0; channel < 3; ++channel) {
        // The shares add up to the colour GL wrote, whole, as GL rounds: per share (Mesa's
        // llvmpipe) or once for the sum (most GPUs). Of the two whole numbers around the source's
        // exact share, the split that strays least from both exact shares is shown.
        const int source = terms.SourceFactor * fragment.Source[channel];
        const int destination = (255 - terms.SourceFactor) * fragment.Before[channel];
        const int after = fragment.After[channel];
        const auto stray = [&](int sourceShare) {
            return std::abs(255 * sourceShare - source) + std::abs(255 * (after - sourceShare) - destination);
        };
        const int lower = source / 255;
        const int nearest = (2 * source + 255) / 510;
        const int other = nearest == lower ? lower + 1 : lower;
        const int chosen = stray(other) < stray(nearest) ? other : nearest;
        terms.SourceShare[channel] = chosen;
        terms.DestinationShare[channel] = after - chosen;
    }
    return terms;
}

QString BlendArithmetic(const TFragment& fragment, const QString& beforeShares)
{
    const TBlendTerms terms = BlendTerms(fragment);
    const QLocale locale = LanguageLocale();
    return QStringLiteral("%1 \u00b7 %2 + %3 \u00b7 %4%5= %6 + %7 = %8")
        .arg(locale.toString(terms.SourceFactor / 255.0, 'f', 3), ColourTriple(fragment.Source),
             locale.toString((255 - terms.SourceFactor) / 255.0, 'f', 3), ColourTriple(fragment.Before), beforeShares,
             ColourTriple(terms.SourceShare), ColourTriple(terms.DestinationShare), ColourTriple(fragment.After));
}

QString BlendText(const TFragment& fragment)
{
    if (!fragment.Blended)
        return Translated("History", "nicht gemischt");
    return Translated("History", "gemischt: %1").arg(BlendArithmetic(fragment, QStringLiteral(" ")));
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
        lines << QStringLiteral("   ") + Translated("History", "vorher %1, Fragment %2, Alpha %3")
                                             .arg(ColourTriple(fragment.Before), ColourTriple(fragment.Source), AlphaText(fragment.Alpha));
        QString what = DepthTestText(fragment.Depth);
        if (fragment.Depth != TDepthTest::Failed)
            what += QStringLiteral(", ") + BlendText(fragment);
        lines << QStringLiteral("   ") + what;
        lines << QStringLiteral("   ") + Translated("History", "nachher %1").arg(ColourTriple(fragment.After));
    }
    lines << HistoryNotes(history);
    lines << Translated("History", "Endfarbe %1").arg(ColourTriple(history.Final));
    return lines.join('\n') + '\n';
}

QString HistoryJson(const TPixelHistory& history)
{
    QStringList fragments;
    for (const TFragment& fragment : history.Fragments) {
        const TCubeFaceRow* face = CubeFaceRow(fragment.Face);
        fragments << QStringLiteral("{\"index\": %1, \"id\": %2, \"face\": %3, \"side\": %4, \"step\": %5, \"before\": %6, "
                                    "\"source\": %7, \"alpha\": %8, \"depth_test\": \"%9\", ")
                         .arg(fragment.Index)
                         .arg(JsonString(QString::fromLatin1(DrawStepRow(fragment.Step).Id)),
                              face != nullptr ? QString::number(face->Number) : QStringLiteral("null"),
                              SideJson(fragment.Side), JsonString(FragmentStepName(fragment)), JsonTriple(fragment.Before),
                              JsonTriple(fragment.Source), QString::number(static_cast<double>(fragment.Alpha), 'g', 6),
                              QString::fromLatin1(DepthWord(fragment.Depth))) +
                     QStringLiteral("\"blended\": %1, \"after\": %2}")
                         .arg(fragment.Blended ? QStringLiteral("true") : QStringLiteral("false"), JsonTriple(fragment.After));
    }
    return QStringLiteral("{\"pixel\": [%1, %2], \"clear\": %3, \"final\": %4, \"truncated\": %5, \"fragments\": [%6]}\n")
        .arg(history.X)
        .arg(history.Y)
        .arg(JsonTriple(history.Clear), JsonTriple(history.Final),
             history.Truncated ? QStringLiteral("true") : QStringLiteral("false"), fragments.join(QStringLiteral(", ")));
}
