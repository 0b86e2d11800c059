// Build-time check of a translation file: every message translated, the same %1, %2 ... on both
// sides, and the scene's texts within Windows-1252, the only characters its glyph lists have.
#include "GLTools.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cstdio>
#include <set>

namespace {

// Returns the distinct markers, so order and repetition don't matter: "%1 of %2" and "%2 of %1,
// %1" give equal sets. Only one digit is matched, so "%12" counts as %1.
std::set<QString> Markers(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    std::set<QString> found;
    for (auto match = marker.globalMatch(text); match.hasNext();)
        found.insert(match.next().captured());
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: check_translations FILE.ts\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    int faults = 0;
    auto fault = [&](qint64 line, const QString& what) {
        std::fprintf(stderr, "%s:%lld: %s\n", argv[1], static_cast<long long>(line), what.toUtf8().constData());
        ++faults;
    };
    QXmlStreamReader reader(&file);
    QString context;
    QString source;
    int messages = 0;
    int sources = 0;       // of the message being read: a merge can join two messages into one
    int translations = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("name")) {
            context = reader.readElementText();
        } else if (reader.name() == QLatin1String("message")) {
            sources = translations = 0;
        } else if (reader.name() == QLatin1String("source")) {
            const QString previous = source;
            source = reader.readElementText();
            if (++sources > 1)
                fault(reader.lineNumber(), QStringLiteral("\"%1\" stands in the message of \"%2\"; each message holds one source")
                                               .arg(source, previous));
        } else if (reader.name() == QLatin1String("translation")) {
            const qint64 line = reader.lineNumber();
            if (++translations > 1)
                fault(line, QStringLiteral("the message of \"%1\" holds a second translation").arg(source));
            const bool unfinished = reader.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString translation = reader.readElementText();
            ++messages;
            if (unfinished || translation.isEmpty())
                fault(line, QStringLiteral("\"%1\" has no finished translation").arg(source));
            if (Markers(source) != Markers(translation))
                fault(line, QStringLiteral("\"%1\" and its translation differ in their %N markers").arg(source));
            if (context == QLatin1String("Scene")) {
                for (const char32_t code : translation.toStdU32String())
                    if (GLTools::UnicodeToWindows1252(code) < 0) {
                        fault(line, QStringLiteral("\"%1\" holds U+%2, a character outside Windows-1252, which the "
                                                   "scene's glyph lists cannot draw")
                                        .arg(translation)
                                        .arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')));
                        break;
                    }
            }
        }
    }
    if (reader.hasError())
        fault(reader.lineNumber(), reader.errorString());
    if (messages == 0)
        fault(0, QStringLiteral("holds no messages"));
    return faults == 0 ? 0 : 1;
}
