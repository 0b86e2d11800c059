// The wording of a pixel's history, translated in the context "History", and its JSON form.
#include "PixelReport.h"

#include "Language.h"

#include <QStringList>

#include <algorithm>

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

QString FragmentStepName(const TFragment& fragment)
{
    const QString step = Translated("Steps", DrawStepRow(fragment.Step).Name);
    if (fragment.Face < 0)
        return step;
    return Translated("History", "%1, Fl\xC3\xA4" "che %2").arg(step).arg(fragment.Face);
}

QString BlendText(const TFragment& fragment)
{
    if (!fragment.Blended)
        return Translated("History", "nicht gemischt");
    // GL clamps the alpha before it blends.
    const double alpha = std::clamp(static_cast<double>(fragment.Alpha), 0.0, 1.0);
    return Translated("History", "gemischt: %1")
        .arg(QStringLiteral("%1 \u00b7 %2 + %3 \u00b7 %4 = %5")
                 .arg(DecimalText(alpha), ColourTriple(fragment.Source), DecimalText(1.0 - alpha), ColourTriple(fragment.Before),
                      ColourTriple(fragment.After)));
}

QString HistoryText(const TPixelHistory& history)
{
    QStringList lines;
    lines << Translated("History", "Pixel (%1, %2), Hintergrund %3").arg(history.X).arg(history.Y).arg(ColourTriple(history.Clear));
    for (const TFragment& fragment : history.Fragments) {
        lines << QStringLiteral("%1. %2").arg(fragment.Index).arg(FragmentStepName(fragment));
        lines << QStringLiteral("   ") + Translated("History", "vorher %1, Fragment %2, Alpha %3")
                                             .arg(ColourTriple(fragment.Before), ColourTriple(fragment.Source), DecimalText(fragment.Alpha));
        QString what = DepthTestText(fragment.Depth);
        if (fragment.Depth != TDepthTest::Failed)
            what += QStringLiteral(", ") + BlendText(fragment);
        lines << QStringLiteral("   ") + what;
        lines << QStringLiteral("   ") + Translated("History", "nachher %1").arg(ColourTriple(fragment.After));
    }
    lines << Translated("History", "Endfarbe %1").arg(ColourTriple(history.Final));
    return lines.join('\n') + '\n';
}

QString HistoryJson(const TPixelHistory& history)
{
    QStringList fragments;
    for (const TFragment& fragment : history.Fragments)
        fragments << QStringLiteral("{\"index\": %1, \"id\": %2, \"step\": %3, \"before\": %4, \"source\": %5, "
                                    "\"alpha\": %6, \"depth_test\": \"%7\", \"blended\": %8, \"after\": %9}")
                         .arg(fragment.Index)
                         .arg(JsonString(QString::fromLatin1(DrawStepRow(fragment.Step).Id)), JsonString(FragmentStepName(fragment)),
                              JsonTriple(fragment.Before), JsonTriple(fragment.Source),
                              QString::number(static_cast<double>(fragment.Alpha), 'g', 6),
                              QString::fromLatin1(DepthWord(fragment.Depth)),
                              fragment.Blended ? QStringLiteral("true") : QStringLiteral("false"), JsonTriple(fragment.After));
    return QStringLiteral("{\"pixel\": [%1, %2], \"clear\": %3, \"final\": %4, \"fragments\": [%5]}\n")
        .arg(history.X)
        .arg(history.Y)
        .arg(JsonTriple(history.Clear), JsonTriple(history.Final), fragments.join(QStringLiteral(", ")));
}
