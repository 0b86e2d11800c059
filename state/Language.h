// The language of everything the user sees: German, the program's own, or a translation.
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

enum class TLanguage { German, English };

// The language a --lang word names ("de", "en"), or nothing.
std::optional<TLanguage> LanguageByWord(const QString& word);
// The --lang word of a language, which HTML's lang attribute takes too.
QString LanguageWord(TLanguage language);
// The words --lang takes, for a usage line: "de, en".
QString LanguageWords();

// Installs the translations of the language into the running application: the program's own
// catalogue (none for German, its source language) and Qt's for its standard texts (German only:
// Qt's own texts are English). Call once, after the application object is made. Returns false when
// a catalogue could not be loaded; the texts then stay German or Qt's English.
bool InstallLanguage(TLanguage language);
// The language installed last; German before any.
TLanguage InstalledLanguage();
// Counts the installations, so that text drawn from cached bytes can tell when to translate again.
int LanguageGeneration();
// The language's number format: a decimal comma in German, a point in English.
QLocale LanguageLocale();
// The number format of a language: a decimal comma in German.
QLocale LocaleOf(TLanguage language);

// The text in the current language; the source texts are German, in UTF-8.
QString Translated(const char* context, const char* text);
// What an errno value means, in the given language: the reasons a write fails by name, others by
// their number (German) or the C library's text (English).
QString SystemErrorText(TLanguage language, int error);

// The text in the given language, read straight from its catalogue: for what a program says
// before its application object exists (its usage, a missing display).
QString TranslatedIn(TLanguage language, const char* context, const char* text);
