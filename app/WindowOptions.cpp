// The window program's few options, read before Qt starts.
#include "WindowOptions.h"

std::optional<TWindowOptions> ParseWindowArguments(const QStringList& arguments, QString& error)
{
    TWindowOptions options;
    for (int index = 0; index < arguments.size(); ++index) {
        QString argument = arguments.at(index);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.Help = true;
        } else if (argument == QLatin1String("--pixel-history")) {
            options.PixelHistory = true;
        } else if (argument == QLatin1String("--version")) {
            options.Version = true;
        } else if (argument == QLatin1String("--lang") || argument.startsWith(QLatin1String("--lang="))) {
            QString word;
            if (argument.startsWith(QLatin1String("--lang="))) {
                word = argument.mid(7);
            } else if (index + 1 < arguments.size()) {
                word = arguments.at(++index);
            } else {
                error = QStringLiteral("--lang needs a value (%1)").arg(LanguageWords());
                return std::nullopt;
            }
            const auto language = LanguageByWord(word);
            if (!language) {
                error = QStringLiteral("--lang: unknown value \"%1\" (%2)").arg(word, LanguageWords());
                return std::nullopt;
            }
            options.Language = *language;
        } else {
            error = argument.startsWith('-') ? QStringLiteral("unknown option %1").arg(argument)
                                             : QStringLiteral("unexpected argument %1").arg(argument);
            return std::nullopt;
        }
    }
    return options;
}

QString WindowUsage()
{
    return QStringLiteral(
        "usage: morventa [--lang de|en] [--pixel-history]\n"
        "Shows how transparency works in OpenGL: four worked examples in one window.\n"
        "  --lang de|en   the language of the window and the scene  default de (German)\n"
        "  --pixel-history  a second window, \"Pixelverlauf\": a click on the scene chooses a pixel,\n"
        "                 whose history (every fragment, in order) it shows as the scene turns\n"
        "  --help, -h     this text\n"
        "  --version      the version\n");
}
