// The window in each language: every text it shows against the translation file itself, no text
// of the other language left, and Qt's own texts German in the German window.
#include "Language.h"
#include "RenderSetup.h"
#include "ShownForm.h"

#include "BlendLabWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QXmlStreamReader>

#include <map>
#include <string>
#include <vector>

namespace {

// Every message of the English file: its German source and its English translation.
std::map<QString, QString> EnglishCatalogue()
{
    // Keyed by the German source. If a source occurs more than once in the file, the translation
    // read last stays.
    std::map<QString, QString> messages;
    QFile file(QStringLiteral(MORVENTA_TRANSLATIONS_DIR "/morventa_en.ts"));
    // Not fatal, because ASSERT works only in functions that return void. If the file does not
    // open, the map stays empty and the check at the end fails too.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    QString source;
    // atEnd() also becomes true after a parse error, so a damaged file ends the loop instead of
    // hanging it.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // In a message the source stands before its translation, so it is remembered until the
        // translation is read and then serves as the key.
        if (reader.name() == QLatin1String("source"))
            source = reader.readElementText();
        else if (reader.name() == QLatin1String("translation"))
            messages[source] = reader.readElementText();
    }
    EXPECT_FALSE(messages.empty());
    return messages;
}

// The texts the window shows: group and menu titles, radio items, check boxes, labels, menu
// items, and the scene's accessible name and description.
QStringList ShownTexts(TForm1& form)
{
    // The searches go through all levels below the form, so controls inside panels are included. A
    // text may occur more than once in the list.
    QStringList texts;
    for (const QGroupBox* group : form.findChildren<QGroupBox*>())
        texts << group->title();
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QLabel* label : form.findChildren<QLabel*>())
        texts << label->text();
    for (const QMenu* menu : form.findChildren<QMenu*>()) {
        texts << menu->title();
        for (const QAction* action : menu->actions())
            texts << action->text();
    }
    // The bar's own actions are read separately, since the loop above covers only the entries
    // inside menus. "Ende" is a plain command and is found here.
    for (const QAction* action : form.menuBar()->actions())
        texts << action->text();
    QAccessibleInterface* scene = QAccessible::queryAccessibleInterface(form.Surface()->Widget());
    texts << scene->text(QAccessible::Name);
    // Drops the empty texts of controls without a caption, so that they are not looked up in the
    // catalogue.
    texts.removeAll(QString());
    return texts;
}

// Runs the shared form fixture in the language given as template argument. The language is fixed
// by the type, so each one gets its own fixture name for TEST_F.
template <TLanguage Shown>
class FormInLanguage : public ShownFormTest
{
protected:
    void SetUp() override
    {
        // Must come before the base class's SetUp, so that the language is in place while the form
        // is being prepared.
        InstallLanguage(Shown);
        ShownFormTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the base class cleans up first, then German returns, so that
        // a later test in the same process does not start in English.
        ShownFormTest::TearDown();
        InstallLanguage(TLanguage::German);
    }
};
using EnglishWindow = FormInLanguage<TLanguage::English>;
using GermanWindow = FormInLanguage<TLanguage::German>;

// The blend lab in English: every caption, item and accessible name translated, none German.
TEST_F(EnglishWindow, TheBlendLabIsTranslated)
{
    const std::map<QString, QString> catalogue = EnglishCatalogue();
    // Called before the lab's window and action are used, here and in the other lab tests.
    form->EnableBlendLab();
    TBlendLabWindow* lab = form->BlendLabWindow();
    EXPECT_EQ(lab->windowTitle(), QStringLiteral("Blend lab"));
    EXPECT_EQ(form->BlendLabAction()->text(), QStringLiteral("Blend lab"));
    QStringList texts{lab->windowTitle()};
    for (const QLabel* label : lab->findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : lab->findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QComboBox* box : lab->findChildren<QComboBox*>()) {
        texts << box->accessibleName();
        // The tool's word in brackets is cut off before the lookup: "minimum (min)" becomes
        // "minimum", the form the catalogue can know.
        for (int item = 0; item < box->count(); ++item)
            texts << box->itemText(item).section(QStringLiteral(" ("), 0, 0);
    }
    for (const QDoubleSpinBox* spin : lab->findChildren<QDoubleSpinBox*>())
        texts << spin->accessibleName();
    int translated = 0;
    for (const QString& text : texts) {
        const auto german = catalogue.find(text);
        // A text fails only if it is a German source with a different translation. Words spelt
        // alike in both languages pass, and so do texts the catalogue does not know.
        EXPECT_FALSE(german != catalogue.end() && german->second != text)
            << "German text left in the English lab: \"" << text.toStdString() << "\"";
        // Looks the text up from the English side. Each matching entry counts, so a translation
        // shared by two sources adds two.
        for (const auto& [source, translation] : catalogue)
            if (translation == text && source != text)
                ++translated;
    }
    // The loop above would also pass on texts unknown to the catalogue; this lower bound makes
    // sure that real translations were seen.
    EXPECT_GE(translated, 30) << "captions, items and names in English";
}

// The lab's lists name each choice once: the tool's word in brackets only where the text does not
// say it already.
template <TLanguage Shown>
void ExpectLabItems(TForm1& form, const std::vector<std::string>& shown, const std::vector<std::string>& absent)
{
    // Items of all the lab's lists go into one pool, so a text counts as listed whichever box
    // shows it. Whole items are compared, including case and brackets.
    form.EnableBlendLab();
    QStringList items;
    for (const QComboBox* box : form.BlendLabWindow()->findChildren<QComboBox*>())
        for (int item = 0; item < box->count(); ++item)
            items << box->itemText(item);
    for (const std::string& item : shown)
        EXPECT_TRUE(items.contains(QString::fromStdString(item))) << "\"" << item << "\" is not listed";
    for (const std::string& item : absent)
        EXPECT_FALSE(items.contains(QString::fromStdString(item))) << "\"" << item << "\" says a word twice";
}

TEST_F(EnglishWindow, TheLabSaysNoWordTwice)
{
    // "reverse subtract" already says reverse-subtract but for the hyphen and gets no bracket,
    // while "minimum" keeps its "(min)" although it begins with those letters.
    ExpectLabItems<TLanguage::English>(*form, {"add", "as drawn", "one", "reverse subtract", "minimum (min)", "source alpha (src-alpha)"},
                                       {"add (add)", "as drawn (drawn)", "one (one)", "reverse subtract (reverse-subtract)"});
}

TEST_F(GermanWindow, TheLabNamesTheToolsWords)
{
    ExpectLabItems<TLanguage::German>(*form, {"Addition (add)", "wie gezeichnet (drawn)", "Eins (one)", "Minimum (min)"}, {});
}

// The tools' drop-down in English, before "Exit".
TEST_F(EnglishWindow, TheToolsMenuIsTranslated)
{
    form->EnableBlendLab();
    QStringList bar;
    for (const QAction* action : form->menuBar()->actions())
        bar << action->text();
    // Joining the texts checks wording, number and order in one comparison, and a failure prints
    // the whole bar.
    EXPECT_EQ(bar.join(" | ").toStdString(), "Examples 9.1 + 9.2  || | Examples 9.3 + 9.4  || | Tools  || | Exit");
    QStringList items;
    for (const QAction* action : form->ToolsMenu()->actions())
        items << action->text();
    EXPECT_EQ(items.join(" | ").toStdString(), "Pixel history | Blend lab");
}

TEST_F(EnglishWindow, ShowsTheTranslationsAndNoGerman)
{
    // Two directions are tested: no shown text may be a German source, and chosen sources must
    // appear in translation. The first alone would accept a window with captions missing.
    const std::map<QString, QString> catalogue = EnglishCatalogue();
    const QStringList shown = ShownTexts(*form);
    for (const QString& text : shown) {
        const auto german = catalogue.find(text);
        EXPECT_FALSE(german != catalogue.end() && german->second != text)
            << "German text left in the English window: \"" << text.toStdString() << "\"";
    }
    // Each control caption and each item has its translation on screen.
    int found = 0;
    for (const char* source : {"Bewegungen", "Projektionsart", "Geschwindigkeit", "Koordinatenachsen ein / aus",
                               "Bewegung aus / ein", "Blickpunkt", "Beispiele 9.1 + 9.2  ||", "Ende",
                               "keine Bewegung", "Bewegung, alle Achsen", "Parallelprojektion",
                               "Blick von vorn, rechts, oben", "Beispiel 9.4 (Opake Kugel in einem transparenten W\u00fcrfel)",
                               "Szene"}) {
        const auto translation = catalogue.find(QString::fromUtf8(source));
        // Fatal, because the iterator is dereferenced next. A source reworded in the program but
        // not in the translation file ends the test here.
        ASSERT_NE(translation, catalogue.end()) << source << " is not in the translation file";
        EXPECT_TRUE(shown.contains(translation->second))
            << "\"" << translation->second.toStdString() << "\" (for \"" << source << "\") is not shown";
        ++found;
    }
    // One for each source in the list above, so the number has to change with the list.
    EXPECT_EQ(found, 14);
    // The error boxes' texts too.
    EXPECT_EQ(QString::fromStdString(ContextFailureMessage("-")),
              catalogue.at(QStringLiteral("Ein Aufruf einer Betriebssystemfunktion ist fehlgeschlagen")) + "\n-");
    // The scene's description is its English captions.
    ViewState.Fall = 11;
    // Each caption line is a message of its own in the catalogue, and the description joins the
    // three with blanks. A missing one makes at() throw, which fails the test.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->Surface()->Widget())->text(QAccessible::Description),
              catalogue.at(QStringLiteral("Beispiel 9.3: Transparenter W\u00fcrfel und opake Kugel")) + ' ' +
                  catalogue.at(QStringLiteral("Mit Value1 (0..20) kann die Transparenz des W\u00fcrfels")) + ' ' +
                  catalogue.at(QStringLiteral("in Schritten von 0.05 gesteuert werden")));
}

TEST_F(GermanWindow, ShowsNoEnglish)
{
    const std::map<QString, QString> catalogue = EnglishCatalogue();
    std::map<QString, QString> english;
    // Turns the catalogue round, keyed by the English text. Entries spelt alike in both languages
    // stay out, or correct German texts would be reported as English.
    for (const auto& [source, translation] : catalogue)
        if (source != translation)
            english[translation] = source;
    for (const QString& text : ShownTexts(*form))
        EXPECT_EQ(english.count(text), 0U) << "English text in the German window: \"" << text.toStdString() << "\"";
}

// Qt's standard texts, here the spin edits' context menu, follow the program's language.
template <TLanguage Shown>
void ExpectUndoIn(TForm1& form, const char* expected)
{
    // Takes the first line edit found below the form; which one does not matter, as the standard
    // menu comes from Qt.
    QLineEdit* field = form.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // createStandardContextMenu() leaves the menu to the caller, so the unique_ptr deletes it,
    // also when an assertion leaves the function early.
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    // The item without its shortcut, which follows a tab.
    EXPECT_EQ(menu->actions().first()->text().section('\t', 0, 0).toStdString(), expected);
}

TEST_F(GermanWindow, QtsOwnTextsAreGerman)
{
    // The ampersand belongs to Qt's own text, where it marks the access letter, so it is part of
    // the expected string.
    ExpectUndoIn<TLanguage::German>(*form, "&R\u00fcckg\u00e4ngig");
}

TEST_F(EnglishWindow, QtsOwnTextsAreEnglish)
{
    ExpectUndoIn<TLanguage::English>(*form, "&Undo");
}

} // namespace
