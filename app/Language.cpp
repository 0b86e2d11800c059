// The program's languages, one row each, and their installation into the application.
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// Holds the current language together with the translators that serve it. InstallLanguage replaces
// the translators, the current language and the generation count in one go, and Translated and
// LanguageLocale answer from that state. TranslatedIn stands apart: it loads a catalogue for the
// one call and leaves the installed language alone.
struct TLanguageRow
{
    const char* Word;
    TLanguage Language;
    QLocale::Language NumberLocale;
    const char* ProgramCatalogue;  // a resource of the program, or null for its source language
    const char* QtCatalogue;       // Qt's catalogue of its own texts, or null for Qt's English
};

// The texts in the code are German, so German needs only Qt's catalogue and English only the
// program's.
constexpr TLanguageRow Languages[] = {
    {"de", TLanguage::German, QLocale::German, nullptr, "qtbase_de"},
    {"en", TLanguage::English, QLocale::English, ":/i18n/morventa_en.qm", nullptr},
};

const TLanguageRow& RowOf(TLanguage language)
{
    for (const TLanguageRow& row : Languages)
        if (row.Language == language)
            return row;
    // A language without a row is treated as the first one, German; LanguageWord returns an empty
    // string for it instead.
    return Languages[0];
}

TLanguage current = TLanguage::German;
int generation = 0;
// The application does not own installed translators, so they are kept alive here until the next
// change of language.
std::unique_ptr<QTranslator> programTranslator;
std::unique_ptr<QTranslator> qtTranslator;

} // namespace

std::optional<TLanguage> LanguageByWord(const QString& word)
{
    // The match is exact, case included: "DE" finds no language.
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
    // Both old translators go first, or a catalogue of the previous language would still answer
    // where the new one has none.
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
        // "complete" stands last so that Qt's catalogue is loaded even when the program's failed.
        complete = qtTranslator->load(QString::fromLatin1(row.QtCatalogue),
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                   QCoreApplication::installTranslator(qtTranslator.get()) && complete;
    }
    // The language changes even when a catalogue failed: numbers follow it, while texts without a
    // translation stay as written in the code.
    current = language;
    ++generation;
    return complete;
}

int LanguageGeneration()
{
    return generation;
}

QLocale LanguageLocale()
{
    return QLocale(RowOf(current).NumberLocale);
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
            // An empty result means that the catalogue lacks the text; the source text is returned
            // then.
            if (!translated.isEmpty())
                return translated;
        }
    }
    return QString::fromUtf8(text);
}
