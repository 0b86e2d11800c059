// The window program's few options, read before Qt starts.
#include "WindowOptions.h"

#include "NumberText.h"

std::optional<TWindowOptions> ParseWindowArguments(const QStringList& arguments, QString& error)
{
    TWindowOptions options;
    // A mistake is told in the language read so far: German until a valid --lang says otherwise,
    // and German for a mistake in --lang itself, whose language is then unknown.
    const auto said = [&options](const char* text) { return TranslatedIn(options.Language, "Errors", text); };
    for (int index = 0; index < arguments.size(); ++index) {
        QString argument = arguments.at(index);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.Help = true;
        } else if (argument == QLatin1String("--pixel-history")) {
            options.PixelHistory = true;
        } else if (argument == QLatin1String("--blend-lab")) {
            options.BlendLab = true;
        } else if (argument == QLatin1String("--zoom") || argument.startsWith(QLatin1String("--zoom="))) {
            QString value;
            if (argument.startsWith(QLatin1String("--zoom="))) {
                value = argument.mid(7);
            } else if (index + 1 < arguments.size()) {
                value = arguments.at(++index);
            } else {
                error = said(QT_TRANSLATE_NOOP("Errors", "--zoom braucht einen Wert von 1 bis 3"));
                return std::nullopt;
            }
            const double zoom = ReadDecimal(value).value_or(0.0);
            if (!(zoom >= MinimumZoom && zoom <= MaximumZoom)) {
                error = said(QT_TRANSLATE_NOOP("Errors", "--zoom: \"%1\" ist keine Zahl von 1 bis 3")).arg(value);
                return std::nullopt;
            }
            options.Zoom = zoom;
        } else if (argument == QLatin1String("--version")) {
            options.Version = true;
        } else if (argument == QLatin1String("--lang") || argument.startsWith(QLatin1String("--lang="))) {
            QString word;
            if (argument.startsWith(QLatin1String("--lang="))) {
                word = argument.mid(7);
            } else if (index + 1 < arguments.size()) {
                word = arguments.at(++index);
            } else {
                error = QStringLiteral("--lang braucht einen Wert (%1)").arg(LanguageWords());
                return std::nullopt;
            }
            const auto language = LanguageByWord(word);
            if (!language) {
                error = QStringLiteral("--lang: unbekannter Wert \"%1\" (%2)").arg(word, LanguageWords());
                return std::nullopt;
            }
            options.Language = *language;
        } else {
            error = argument.startsWith('-') ? said(QT_TRANSLATE_NOOP("Errors", "unbekannte Option %1")).arg(argument)
                                             : said(QT_TRANSLATE_NOOP("Errors", "unerwartetes Argument %1")).arg(argument);
            return std::nullopt;
        }
    }
    return options;
}

QString WindowUsage(TLanguage language)
{
    // German, the source language; the English catalogue holds its translation.
    return TranslatedIn(language, "Usage", QT_TRANSLATE_NOOP("Usage",
        "Aufruf: morventa [--lang de|en] [--pixel-history] [--blend-lab] [--zoom F]\n"
        "Zeigt, wie Transparenz in OpenGL wirkt: vier durchgerechnete Beispiele in einem Fenster.\n"
        "  --lang de|en     die Sprache des Fensters und der Szene  Vorgabe de (Deutsch)\n"
        "  --pixel-history  ein zweites Fenster, \"Pixelverlauf\": ein Klick in die Szene w\u00e4hlt einen\n"
        "                   Pixel, dessen Geschichte (jedes Fragment, der Reihe nach) es zeigt, w\u00e4hrend\n"
        "                   sich die Szene dreht; der Men\u00fcpunkt \"Pixelverlauf\" \u00f6ffnet es wieder\n"
        "  --blend-lab      ein Fenster \"Mischlabor\": Faktoren und Gleichungen, konstante Farbe,\n"
        "                   vormultipliertes Alpha, Tiefe schreiben, sortierte Reihenfolge und sRGB\n"
        "                   der gemischten Schritte; der Men\u00fcpunkt \"Mischlabor\" \u00f6ffnet es wieder\n"
        "  --zoom F         vergr\u00f6\u00dfert das ganze Fenster um F (1 bis 3, etwa 1,5) f\u00fcr den Beamer\n"
        "  --help, -h       dieser Text\n"
        "  --version        die Version\n"));
}
