// What both programs do before Qt starts, the window and morventa-snapshot alike.
#pragma once

#include "Language.h"

#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <dlfcn.h>

// In leak-checking builds only: keeps Mesa's driver loaded to the end, so that the leak checker
// can still name the driver's frames at exit; Mesa unloads it with the last context otherwise.
inline void KeepGLDriverForLeakChecks()
{
#if defined(__SANITIZE_ADDRESS__)
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
#endif
}

// The argument vector handed to Qt: the program's name alone, since neither program takes Qt's
// options. It must outlive the application object.
class TQtArguments
{
public:
    explicit TQtArguments(const char* programName) : name_(programName), vector_{name_.data(), nullptr} {}
    TQtArguments(const TQtArguments&) = delete;
    TQtArguments& operator=(const TQtArguments&) = delete;
    int& Count() { return count_; }
    char** Vector() { return vector_; }

private:
    std::string name_;
    int count_ = 1;
    char* vector_[2];
};

// The start of either program: the driver kept for the leak checker, and Qt's arguments.
class TProgramStart
{
public:
    explicit TProgramStart(const char* programName) : arguments_(programName) { KeepGLDriverForLeakChecks(); }
    int& Count() { return arguments_.Count(); }
    char** Vector() { return arguments_.Vector(); }

private:
    TQtArguments arguments_;
};

// Writes text to standard output and makes sure it got there. A full disk or a closed pipe is
// said in one line on standard error in the language, after the program's name; returns the exit
// status, 0 or 1.
inline int PrintToStandardOutput(const char* programName, const QString& text, TLanguage language)
{
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) ==
                             static_cast<std::size_t>(bytes.size()) &&
                         std::fflush(stdout) == 0;
    if (written)
        return 0;
    const int error = errno;
    const QString line = TranslatedIn(language, "Errors", QT_TRANSLATE_NOOP("Errors", "Die Standardausgabe kann nicht geschrieben werden: %1"))
                             .arg(error != 0 ? SystemErrorText(language, error)
                                             : TranslatedIn(language, "Errors", QT_TRANSLATE_NOOP("Errors", "Schreibfehler")));
    std::fprintf(stderr, "%s: %s\n", programName, line.toLocal8Bit().constData());
    return 1;
}
