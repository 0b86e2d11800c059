// The program's languages, one row each, and their installation into the application.
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

struct TLanguageRow
{
    const char* Word;
    TLanguage Language;
    QLocale::Language NumberLocale;
    const char* ProgramCatalogue;  // a resource of the program, or null for its source language
    const char* QtCatalogue;       // Qt's catalogue of its own texts, or null for Qt's English
};

constexpr TLanguageRow Languages[] = {
    {"de", TLanguage::German, QLocale::German, nullptr, "qtbase_de"},
    {"en", TLanguage::English, QLocale::English, ":/i18n/morventa_en.qm", nullptr},
};

const TLanguageRow& RowOf(TLanguage language)
{
    for (const TLanguageRow& row : Languages)
        if (row.Language == language)
            return row;
    return Languages[0];
}

TLanguage current = TLanguage::German;
int generation = 0;
std::unique_ptr<QTranslator> programTranslator;
std::unique_ptr<QTranslator> qtTranslator;

} // namespace

std::optional<TLanguage> LanguageByWord(const QString& word)
{
    for (const TLanguageRow& row : Languages)
        if (word == QLatin1String(row.Word))
            return row.Language;
    return std::nullopt;
}

QString LanguageWord(TLanguage language)
{
    for (const TLanguageRow& row : Languages)
        if (row.Language == language)
            return QString::fromLatin1(row.Word);
    return {};
}

QString LanguageWords()
{
    QStringList words;
    for (const TLanguageRow& row : Languages)
        words << QString::fromLatin1(row.Word);
    return words.join(QStringLiteral(", "));
}

bool InstallLanguage(TLanguage language)
{
    const TLanguageRow& row = RowOf(language);
    bool complete = true;
    for (auto* translator : {&programTranslator, &qtTranslator}) {
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
    }
    if (row.ProgramCatalogue != nullptr) {
        programTranslator = std::make_unique<QTranslator>();
        complete = programTranslator->load(QString::fromLatin1(row.ProgramCatalogue)) &&
                   QCoreApplication::installTranslator(programTranslator.get());
    }
    if (row.QtCatalogue != nullptr) {
        qtTranslator = std::make_unique<QTranslator>();
        complete = qtTranslator->load(QString::fromLatin1(row.QtCatalogue),
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                   QCoreApplication::installTranslator(qtTranslator.get()) && complete;
    }
    current = language;
    ++generation;
    return complete;
}

TLanguage InstalledLanguage()
{
    return current;
}

int LanguageGeneration()
{
    return generation;
}

QLocale LanguageLocale()
{
    return LocaleOf(current);
}

QLocale LocaleOf(TLanguage language)
{
    return QLocale(RowOf(language).NumberLocale);
}

namespace {

// The reasons a file or a pipe fails to take what is written, in German, each with the C library's
// English text in the catalogue.
struct TSystemError
{
    int Error;
    const char* Text;
};

constexpr TSystemError SystemErrors[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("Errors", "Kein Platz mehr auf dem Ger\u00e4t")},
    {EPIPE, QT_TRANSLATE_NOOP("Errors", "Die Gegenseite der Leitung ist geschlossen")},
    {EIO, QT_TRANSLATE_NOOP("Errors", "Ein-/Ausgabefehler")},
    {EBADF, QT_TRANSLATE_NOOP("Errors", "Ung\u00fcltiger Dateideskriptor")},
    {EDQUOT, QT_TRANSLATE_NOOP("Errors", "Das Plattenkontingent ist ersch\u00f6pft")},
    {EFBIG, QT_TRANSLATE_NOOP("Errors", "Die Datei ist zu gro\u00df")},
    {EACCES, QT_TRANSLATE_NOOP("Errors", "Keine Berechtigung")},
    {EPERM, QT_TRANSLATE_NOOP("Errors", "Die Operation ist nicht erlaubt")},
    {EROFS, QT_TRANSLATE_NOOP("Errors", "Das Dateisystem ist nur lesbar")},
    {ENOENT, QT_TRANSLATE_NOOP("Errors", "Die Datei oder der Ordner existiert nicht")},
    {ENOTDIR, QT_TRANSLATE_NOOP("Errors", "Das ist kein Ordner")},
    {EISDIR, QT_TRANSLATE_NOOP("Errors", "Das ist ein Ordner")},
    {EEXIST, QT_TRANSLATE_NOOP("Errors", "Die Datei existiert bereits")},
    {ENOTEMPTY, QT_TRANSLATE_NOOP("Errors", "Der Ordner ist nicht leer")},
    {EXDEV, QT_TRANSLATE_NOOP("Errors", "Ein Verweis \u00fcber Dateisysteme hinweg ist nicht m\u00f6glich")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("Errors", "Der Dateiname ist zu lang")},
};

} // namespace

QString SystemErrorText(TLanguage language, int error)
{
    for (const TSystemError& known : SystemErrors)
        if (known.Error == error)
            return TranslatedIn(language, "Errors", known.Text);
    if (language == TLanguage::German)
        return TranslatedIn(language, "Errors", QT_TRANSLATE_NOOP("Errors", "Systemfehler %1")).arg(error);
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Translated(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

QString TranslatedIn(TLanguage language, const char* context, const char* text)
{
    const TLanguageRow& row = RowOf(language);
    if (row.ProgramCatalogue != nullptr) {
        QTranslator catalogue;
        if (catalogue.load(QString::fromLatin1(row.ProgramCatalogue))) {
            const QString translated = catalogue.translate(context, text);
            if (!translated.isEmpty())
                return translated;
        }
    }
    return QString::fromUtf8(text);
}
