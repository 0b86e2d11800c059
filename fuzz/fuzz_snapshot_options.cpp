// libFuzzer target: random command lines for morventa-snapshot's option parser.
#include "SnapshotOptions.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Broken(const char* what, const QString& error)
{
    std::fprintf(stderr, "broken: %s; error was \"%s\"\n", what, error.toUtf8().constData());
    std::abort();
}

// Whether the text breaks a line anywhere, by any of Unicode's line breaks.
bool BreaksLine(const QString& text)
{
    for (const QChar c : text)
        if (c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == QChar(0x85) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return true;
    return false;
}

} // namespace

// The bytes are the arguments after the program name, each ended by a NUL or the input's end, as
// in argv, where no argument can hold a NUL; a newline stays inside its argument, as a shell can
// pass it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList arguments;
    const char* text = reinterpret_cast<const char*>(data);
    std::size_t start = 0;
    for (std::size_t end = 0; end <= size; ++end) {
        if (end == size || data[end] == 0) {
            if (end > start || end < size)
                arguments << QString::fromUtf8(text + start, static_cast<qsizetype>(end - start));
            start = end + 1;
        }
    }

    QString error;
    const auto options = ParseSnapshotArguments(arguments, error);
    if (options) {
        if (!error.isEmpty())
            Broken("options came back with an error", error);
        // What the tool does next with accepted options must hold up too: the states it renders.
        if (!options->Run.Help && !options->Run.Version) {
            const auto states = SnapshotStates(*options);
            if (states.empty() || states.size() > static_cast<std::size_t>(MaximumStates))
                Broken("accepted options give no states or more than the most", error);
        }
        return 0;
    }
    if (error.isEmpty())
        Broken("refused without an error", error);
    if (BreaksLine(error))
        Broken("the error is more than one line", error);
    return 0;
}
