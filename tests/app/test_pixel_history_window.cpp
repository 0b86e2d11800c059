// The window "Pixelverlauf": a click on the scene chooses the pixel, the table equals the history
// that morventa-snapshot prints for the same view and pixel, and a cross marks the pixel; beside
// the table, the lab's transparency method explained as the tool explains it.
#include "ErrorBoxes.h"
#include "ShownForm.h"

#include "BlendLabWindow.h"
#include "Language.h"
#include "OitMethods.h"
#include "Layout.h"
#include "PixelHistoryWindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QWindow>

namespace {

// A press and release of the left button at a logical point of the scene, as the window system
// delivers it to the surface: to a widget with its position in the window as well, which
// QTest::mouseClick gives as the position in the widget.
void ClickScene(TForm1& form, QPoint logical)
{
    if (auto* window = dynamic_cast<QWindow*>(form.Surface())) {
        QTest::mouseClick(window, Qt::LeftButton, {}, logical);
        return;
    }
    QWidget* scene = form.Surface()->Widget();
    const QPointF inWindow = scene->mapTo(scene->window(), QPointF(logical));
    const QPointF global = scene->mapToGlobal(QPointF(logical));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(logical), inWindow, global, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(logical), inWindow, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(scene, &press);
    QApplication::sendEvent(scene, &release);
}

QString Triple(const QJsonValue& value)
{
    const QJsonArray colour = value.toArray();
    return QStringLiteral("(%1, %2, %3)").arg(colour[0].toInt()).arg(colour[1].toInt()).arg(colour[2].toInt());
}

class PixelHistoryWindowTest : public ShownFormTest
{
protected:
    void SetUp() override
    {
        ShownFormTest::SetUp();
        // Without a window manager the form keeps the description's size, too narrow for the
        // scene, the groups and a dock beside them: it is given a small screen's size.
        if (form->width() <= DescriptionOuterWidth) {
            form->showNormal();
            form->resize(1280, 800);
            ASSERT_TRUE(QTest::qWaitFor([this] { return form->width() == 1280 && form->Surface()->IsShown(); }));
        }
        form->EnablePixelHistory();
        WaitForTheDock(*form);
    }
};

TEST_F(PixelHistoryWindowTest, TableIsTheToolsHistoryAndACrossMarksThePixel)
{
    ViewState.Fall = 11;
    form->Wert1->SetValue(10);
    ASSERT_EQ(form->Surface()->PixelRatio(), 1.0) << "the test runs at scale 1";
    const QSize size = form->Surface()->LogicalSize();
    // Left of the picture's centre, where the 9.3 cube lies.
    const QPoint pixel(size.width() / 2 - size.height() / 5, size.height() / 2);
    ClickScene(*form, pixel);
    TPixelHistoryWindow* window = form->PixelHistoryWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pixelverlauf"));
    ASSERT_TRUE(QTest::qWaitFor([window, pixel] {
        return window->Shown() && window->Shown()->X == pixel.x() && window->Shown()->Y == pixel.y();
    }));

    QProcess tool;
    tool.start(MORVENTA_SNAPSHOT, {"--example", "9.3", "--values", "10,0,0", "--size",
                                   QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), "--pixel",
                                   QStringLiteral("%1,%2").arg(pixel.x()).arg(pixel.y()), "--json"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QJsonObject history = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
    const QJsonArray fragments = history.value("fragments").toArray();
    ASSERT_GE(fragments.size(), 1);
    QTableWidget* table = window->Table();
    ASSERT_EQ(table->rowCount(), fragments.size());
    const std::map<QString, QString> depth{{"off", "Tiefentest aus"},
                                           {"passed", "Tiefentest bestanden"},
                                           {"failed", "Tiefentest nicht bestanden, Farbe bleibt"}};
    for (int row = 0; row < table->rowCount(); ++row) {
        const QJsonObject fragment = fragments.at(row).toObject();
        EXPECT_EQ(table->item(row, 0)->text(), QString::number(fragment.value("index").toInt()));
        EXPECT_EQ(table->item(row, 1)->text(), fragment.value("step").toString()) << "row " << row;
        EXPECT_EQ(table->item(row, 2)->text(), Triple(fragment.value("before"))) << "row " << row;
        EXPECT_EQ(table->item(row, 3)->text(), Triple(fragment.value("source"))) << "row " << row;
        // The verdict, and under it the depth that the tool's JSON gives, in the window's language.
        EXPECT_EQ(table->item(row, 5)->text(), depth.at(fragment.value("depth_test").toString()) + "\nTiefe " +
                                                   QLocale(QLocale::German).toString(fragment.value("depth").toDouble(), 'g', 8))
            << "row " << row;
        EXPECT_EQ(table->item(row, 7)->text(), Triple(fragment.value("after"))) << "row " << row;
    }
    EXPECT_EQ(Triple(QJsonArray{window->Shown()->Final[0], window->Shown()->Final[1], window->Shown()->Final[2]}),
              Triple(history.value("final")))
        << "the cross is no part of the frame whose history is shown";

    // The cross: white arms in a black outline around the pixel, the pixel itself left as the
    // frame has it.
    const QImage shown = form->GrabFramebuffer();
    int white = 0;
    int black = 0;
    for (int y = pixel.y() - 12; y <= pixel.y() + 12; ++y)
        for (int x = pixel.x() - 12; x <= pixel.x() + 12; ++x) {
            white += shown.pixelColor(x, y) == QColor(255, 255, 255) ? 1 : 0;
            black += shown.pixelColor(x, y) == QColor(0, 0, 0) ? 1 : 0;
        }
    // Four arms of 6 pixels, 2 wide in white and 4 wide in black around them.
    EXPECT_GE(white, 4 * 6 * 2) << "white arms";
    EXPECT_GE(black, 4 * 6 * 2) << "a black outline";
    EXPECT_EQ(shown.pixelColor(pixel + QPoint(6, 0)), QColor(255, 255, 255));
    EXPECT_EQ(shown.pixelColor(pixel + QPoint(0, -6)), QColor(255, 255, 255));
    EXPECT_EQ(Triple(QJsonArray{shown.pixelColor(pixel).red(), shown.pixelColor(pixel).green(),
                                shown.pixelColor(pixel).blue()}),
              Triple(history.value("final")));

    // Docked, every column shows whole where the form leaves the dock the width it wishes beside
    // the groups; in a narrower form the table scrolls inside the dock. A swatch for each colour.
    if (form->width() - DescriptionOuterWidth >= form->PixelHistoryWindow()->WishedSize().width()) {
        EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    } else {
        EXPECT_TRUE(QTest::qWaitFor([table] { return table->horizontalScrollBar()->isVisible(); }))
            << "the columns, " << table->horizontalHeader()->length() << " pixels, in a viewport of " << table->viewport()->width()
            << " without a scroll bar";
    }
    for (const int column : {2, 3, 7}) {
        const QColor swatch = table->item(0, column)->data(Qt::DecorationRole).value<QColor>();
        EXPECT_EQ(QStringLiteral("(%1, %2, %3)").arg(swatch.red()).arg(swatch.green()).arg(swatch.blue()),
                  table->item(0, column)->text());
    }
}

// A tool of the form, docked beside the scene on its right, below the menu and clear of the
// controls; its text in the desktop's font, not the form's.
TEST_F(PixelHistoryWindowTest, BelongsToTheFormAndCoversNeitherMenuNorControls)
{
    TPixelHistoryWindow* window = form->PixelHistoryWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->parentWidget(), form.get());
    EXPECT_EQ(form->dockWidgetArea(window), Qt::RightDockWidgetArea);
    EXPECT_FALSE(window->isFloating());
    EXPECT_EQ(window->font().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_EQ(window->font().family(), QApplication::font().family());
    const QRect placed(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect menu(form->MainMenu1->mapToGlobal(QPoint(0, 0)), form->MainMenu1->size());
    EXPECT_FALSE(placed.intersects(menu)) << "over the menu bar";
    for (const QWidget* group : std::initializer_list<const QWidget*>{form->RadioGroup1, form->RadioGroup2, form->Panel1,
                                                                      form->Panel2, form->RadioGroup3})
        EXPECT_FALSE(placed.intersects(QRect(group->mapToGlobal(QPoint(0, 0)), group->size())))
            << group->objectName().toStdString() << " at " << group->mapToGlobal(QPoint(0, 0)).x() << ","
            << group->mapToGlobal(QPoint(0, 0)).y() << " " << group->width() << "x" << group->height() << "; window at "
            << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
}

// A click only records the pixel: no frame is drawn until the next tick, which draws the cross
// and brings the table.
TEST_F(PixelHistoryWindowTest, AClickDrawsNothingTheNextTickDoes)
{
    form->Timer1->stop();
    ViewState.Fall = 11;
    form->Wert1->SetValue(10);
    const QPoint pixel(300, 250);
    const int framesBefore = form->FramesDrawn();
    ClickScene(*form, pixel);
    QTest::qWait(100);
    EXPECT_EQ(form->FramesDrawn(), framesBefore) << "the click handler drew a frame";
    ASSERT_TRUE(form->ChosenPixel());
    EXPECT_EQ(*form->ChosenPixel(), pixel);
    EXPECT_FALSE(form->PixelHistoryWindow()->Shown());
    form->Timer1Timer(form->Timer1);
    EXPECT_EQ(form->FramesDrawn(), framesBefore + 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->PixelHistoryWindow()->Shown().has_value(); }));
    EXPECT_EQ(form->PixelHistoryWindow()->Shown()->X, pixel.x());
}

// Closed, the window stops its replays and the cross, and the scene takes no clicks; the menu
// command opens it again.
TEST_F(PixelHistoryWindowTest, ClosingStopsTheHistoryAndTheMenuOpensItAgain)
{
    TPixelHistoryWindow* window = form->PixelHistoryWindow();
    ClickScene(*form, QPoint(300, 250));
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->Shown().has_value(); }));
    window->close();
    EXPECT_FALSE(form->ChosenPixel());
    const QImage withoutCross = form->GrabFramebuffer();
    int marked = 0;
    for (int y = 240; y < 260; ++y)
        for (int x = 290; x < 310; ++x)
            marked += withoutCross.pixelColor(x, y) == QColor(255, 255, 255) ? 1 : 0;
    EXPECT_EQ(marked, 0) << "the cross outlived its window";
    ClickScene(*form, QPoint(320, 260));
    QTest::qWait(100);
    EXPECT_FALSE(form->ChosenPixel()) << "the scene took a click with the window closed";

    ASSERT_NE(form->PixelHistoryAction(), nullptr);
    EXPECT_EQ(form->PixelHistoryAction()->text(), QStringLiteral("Pixelverlauf"));
    form->PixelHistoryAction()->trigger();
    EXPECT_TRUE(window->isVisible());
    ClickScene(*form, QPoint(320, 260));
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->Shown() && window->Shown()->X == 320; }));
}

// A window that shrinks below the chosen pixel: the table says that the pixel lies outside the
// scene, and follows again once the pixel is back inside.
TEST_F(PixelHistoryWindowTest, APixelOutsideTheSceneIsSaidAndFollowedAgainInside)
{
    TPixelHistoryWindow* window = form->PixelHistoryWindow();
    ClickScene(*form, QPoint(500, 300));
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->Shown().has_value(); }));
    TFrameTarget small;
    small.Width = 400;
    small.Height = 200;
    window->Follow(ViewState, {}, QPoint(500, 300), small);
    EXPECT_FALSE(window->Shown());
    EXPECT_EQ(window->Table()->rowCount(), 0);
    EXPECT_EQ(window->Heading()->text(), QStringLiteral("Pixel (500, 300) liegt au\u00dferhalb der Szene von 400 \u00d7 200 Pixeln."));
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->Shown() && window->Shown()->X == 500; }))
        << "the next frame at the full size follows the pixel again";
}

// No offscreen renderer for the replays: one error box, however many frames pass under it, then
// the history is off and the program runs on.
TEST_F(ShownFormTest, AHistoryWithoutARendererShowsOneBoxAndTurnsItselfOff)
{
    int attempts = 0;
    form->EnablePixelHistory([&attempts](int, int, double) -> std::unique_ptr<TOffscreenRenderer> {
        ++attempts;
        throw OffscreenError("no surfaceless EGL display");
    });
    TErrorBoxes boxes;
    SelectMotion(ViewState, 4);
    ClickScene(*form, QPoint(300, 250));
    QTest::qWait(1500);  // fifteen ticks, each turning the view
    EXPECT_EQ(boxes.Texts.size(), 1) << boxes.Texts.join(" | ").toStdString();
    ASSERT_FALSE(boxes.Texts.isEmpty());
    EXPECT_TRUE(boxes.Texts.front().contains(QStringLiteral("no surfaceless EGL display"))) << boxes.Texts.front().toStdString();
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(form->PixelHistoryWindow()->isVisible());
    EXPECT_FALSE(form->PixelHistoryAction()->isEnabled());
    EXPECT_FALSE(form->ChosenPixel());
    EXPECT_TRUE(form->Timer1->isActive());
    const int frames = form->FramesDrawn();
    EXPECT_TRUE(QTest::qWaitFor([this, frames] { return form->FramesDrawn() > frames + 2; })) << "the program runs on";
}

// Without the option the scene takes no clicks and there is no second window.
TEST_F(ShownFormTest, WithoutThePixelHistoryAClickOpensNothing)
{
    ClickScene(*form, QPoint(100, 100));
    QTest::qWait(100);
    EXPECT_EQ(form->PixelHistoryWindow(), nullptr);
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_NE(window->windowTitle(), QStringLiteral("Pixelverlauf"));
}

// What morventa-snapshot prints for the pixel of a view at the scene's size, in German unless the
// arguments say otherwise.
QString ToolText(const QStringList& view, QSize size, QPoint pixel, const QStringList& more = {})
{
    QProcess tool;
    tool.start(MORVENTA_SNAPSHOT, view + QStringList{"--size", QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                                                     "--pixel", QStringLiteral("%1,%2").arg(pixel.x()).arg(pixel.y())} +
                                      more);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The tool's account of the method: what its text with --oit adds to the history it tells without.
QString ToolExplanation(const QStringList& view, QSize size, QPoint pixel, const QString& word,
                        const QStringList& language = {})
{
    const QString drawn = ToolText(view, size, pixel, language);
    const QString explained = ToolText(view, size, pixel, language + QStringList{"--oit", word});
    // The history as drawn up to its final colour and sorted result; then the final colour as drawn,
    // the sorted result, the method's final colour, and the account.
    const QStringList drawnLines = drawn.split('\n');
    const QStringList explainedLines = explained.split('\n');
    const qsizetype fragments = drawnLines.size() - 3;
    EXPECT_EQ(explainedLines.mid(0, fragments), drawnLines.mid(0, fragments)) << "the tool tells the history as drawn first";
    return explainedLines.mid(fragments + 3).join('\n');
}

// The tool's picture of the view at that size, with more options.
QImage ToolPicture(const QStringList& view, QSize size, const QStringList& more)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("picture.png"));
    QProcess tool;
    tool.start(MORVENTA_SNAPSHOT, view + QStringList{"--size", QStringLiteral("%1x%2").arg(size.width()).arg(size.height())} +
                                      more + QStringList{file});
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QImage(file);
}

// The method of that word, chosen in the lab as a student chooses it: the number first, then the
// method, which reads it.
void ChooseMethod(TBlendLabWindow& lab, const QString& word)
{
    QString problem;
    const std::optional<TOitSetup> oit = ReadOitWord(word, TLanguage::German, problem);
    ASSERT_TRUE(oit) << problem.toStdString();
    if (oit->InPasses() && oit->Method != TOitMethod::Weighted)
        lab.MethodNumber->setValue(oit->Number);
    const int item = lab.Method->findData(static_cast<int>(oit->Method) * 100 +
                                          (oit->Method == TOitMethod::Weighted ? oit->Number : 0));
    ASSERT_GE(item, 0) << word.toStdString() << " is not in the lab";
    lab.Method->setCurrentIndex(item);
}

// The main window with the lab and the history, showing one scene with its tool arguments.
class HistoryExplanationTest : public PixelHistoryWindowTest
{
protected:
    void SetUp() override
    {
        PixelHistoryWindowTest::SetUp();
        form->EnableBlendLab();
        lab = form->BlendLabWindow();
        ASSERT_NE(lab, nullptr);
        window = form->PixelHistoryWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(form->Surface()->PixelRatio(), 1.0) << "the test runs at scale 1";
        size = form->Surface()->LogicalSize();
    }

    // The planes at 10,10,10, chosen in the lab, at the centre where all three cross.
    QStringList ShowPlanes()
    {
        lab->Example->setCurrentIndex(lab->Example->findData(21));
        form->Wert1->SetValue(10);
        form->Wert2->SetValue(10);
        form->Wert3->SetValue(10);
        pixel = QPoint(size.width() / 2, size.height() / 2);
        return {"--example", "planes", "--values", "10,10,10"};
    }
    // 9.3 at 10,0,0, left of the centre where the cube's front and back faces lie over the background.
    QStringList ShowCube()
    {
        ViewState.Fall = 11;
        form->Wert1->SetValue(10);
        form->Wert2->SetValue(0);
        form->Wert3->SetValue(0);
        pixel = QPoint(size.width() / 2 - size.height() / 5, size.height() / 2);
        return {"--example", "9.3", "--values", "10,0,0"};
    }
    void ChoosePixel()
    {
        ClickScene(*form, pixel);
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->Shown() && window->Shown()->X == pixel.x() && window->Shown()->Y == pixel.y(); }));
    }
    // Waits until the window shows that account, then compares, so that a difference prints whole.
    void ExpectExplanation(const QString& expected)
    {
        static_cast<void>(QTest::qWaitFor([this, &expected] { return window->Explanation()->isVisible() && window->Explanation()->toPlainText() == expected; },
                                          10000));
        EXPECT_TRUE(window->Explanation()->isVisible());
        EXPECT_EQ(window->Explanation()->toPlainText().toStdString(), expected.toStdString());
    }
    // A few frames pass, each followed by the window, so that what is not shown has had its chance.
    void LetFramesPass()
    {
        const int frames = form->FramesDrawn();
        ASSERT_TRUE(QTest::qWaitFor([this, frames] { return form->FramesDrawn() > frames + 3; }));
        QTest::qWait(50);
    }

    TBlendLabWindow* lab = nullptr;
    TPixelHistoryWindow* window = nullptr;
    QSize size;
    QPoint pixel;
};

// Chosen before the pixel, the method changes nothing in the table: the history is the tool's, of
// the frame as drawn, whose fragments are the scene's and not those of the method's passes.
TEST_F(HistoryExplanationTest, TheTableIsTheFrameAsDrawnWhateverTheMethod)
{
    for (const char* word : {"peel:3", "dual-peel:1", "weighted", "lists:16"}) {
        SCOPED_TRACE(word);
        const QStringList view = ShowPlanes();
        ChooseMethod(*lab, word);
        pixel += QPoint(1, 0);  // a pixel of its own for each method, replayed under it
        ChoosePixel();
        const QJsonObject told =
            QJsonDocument::fromJson(ToolText(view, size, pixel, {"--oit", word, "--json"}).toUtf8()).object();
        const QJsonArray fragments = told.value("fragments").toArray();
        ASSERT_GE(fragments.size(), 3);
        ASSERT_EQ(window->Table()->rowCount(), fragments.size());
        for (int row = 0; row < fragments.size(); ++row) {
            const QJsonObject fragment = fragments.at(row).toObject();
            EXPECT_EQ(window->Table()->item(row, 1)->text(), fragment.value("step").toString()) << "row " << row;
            EXPECT_EQ(window->Table()->item(row, 2)->text(), Triple(fragment.value("before"))) << "row " << row;
            EXPECT_EQ(window->Table()->item(row, 3)->text(), Triple(fragment.value("source"))) << "row " << row;
            EXPECT_EQ(window->Table()->item(row, 7)->text(), Triple(fragment.value("after"))) << "row " << row;
        }
        // The final colour is the method's picture's byte, once a frame of the method has been
        // followed; the frame as drawn is given as such.
        const QRgb stored = ToolPicture(view, size, {"--oit", word}).pixel(pixel);
        const QString final = QStringLiteral("Endfarbe (%1, %2, %3)").arg(qRed(stored)).arg(qGreen(stored)).arg(qBlue(stored));
        static_cast<void>(QTest::qWaitFor([&] { return window->Heading()->text().contains(final); }, 10000));
        const QString heading = window->Heading()->text();
        EXPECT_TRUE(heading.contains(final)) << final.toStdString() << " in " << heading.toStdString();
        EXPECT_EQ(Triple(QJsonArray{window->Shown()->Final[0], window->Shown()->Final[1], window->Shown()->Final[2]}),
                  Triple(told.value("final")));
        EXPECT_TRUE(heading.contains(QStringLiteral("Endfarbe wie gezeichnet %1").arg(Triple(told.value("final_as_drawn")))))
            << heading.toStdString();
    }
}

// For each method the window's account equals the tool's for the same view and pixel, and the
// table beside it stays the tool's history of the frame as drawn.
TEST_F(HistoryExplanationTest, EachMethodIsExplainedAsTheToolExplainsIt)
{
    const char* const words[] = {"peel:1", "peel:3", "dual-peel:1", "weighted", "weighted:10", "lists:1", "lists:16"};
    for (const bool planes : {true, false}) {
        const QStringList view = planes ? ShowPlanes() : ShowCube();
        ChoosePixel();
        for (const char* word : words) {
            SCOPED_TRACE(std::string(planes ? "planes, " : "9.3, ") + word);
            const QString expected = ToolExplanation(view, size, pixel, word);
            // A pixel with layers to take: the method's line, and one for each of at least two layers.
            ASSERT_GE(expected.count('\n'), 3) << expected.toStdString();
            ChooseMethod(*lab, word);
            ExpectExplanation(expected);

            const QJsonObject told =
                QJsonDocument::fromJson(ToolText(view, size, pixel, {"--oit", word, "--json"}).toUtf8()).object();
            const QJsonArray fragments = told.value("fragments").toArray();
            ASSERT_EQ(window->Table()->rowCount(), fragments.size());
            for (int row = 0; row < fragments.size(); ++row) {
                EXPECT_EQ(window->Table()->item(row, 1)->text(), fragments.at(row).toObject().value("step").toString());
                EXPECT_EQ(window->Table()->item(row, 7)->text(), Triple(fragments.at(row).toObject().value("after")));
            }
            EXPECT_EQ(Triple(QJsonArray{window->Shown()->Final[0], window->Shown()->Final[1], window->Shown()->Final[2]}),
                      Triple(told.value("final")));
        }
        ChooseMethod(*lab, "drawn");
    }
}

// With drawn there is no account and the table has the window as before; a method shows it below
// the table, named for a screen reader, within the window's width and the screen's.
TEST_F(HistoryExplanationTest, DrawnShowsNoAccountAndAMethodFitsTheWindow)
{
    ShowCube();
    ChoosePixel();
    LetFramesPass();
    EXPECT_FALSE(window->Explanation()->isVisible());
    const QRect tableAsDrawn = window->Table()->geometry();
    const QSize windowAsDrawn = window->size();

    ChooseMethod(*lab, "weighted");
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->Explanation()->isVisible(); }));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->Explanation())->text(QAccessible::Name).toStdString(),
              "Erkl\u00e4rung der Transparenz-Methode");
    EXPECT_TRUE(window->Explanation()->isReadOnly());
    EXPECT_GE(window->Explanation()->geometry().top(), window->Table()->geometry().bottom()) << "below the table";
    EXPECT_EQ(window->size(), windowAsDrawn) << "the account takes its room from the table";
    // The frame is the window system's to add: a compositor's decorations lie outside the screen's share.
    EXPECT_LE(window->width(), window->screen()->availableGeometry().width());
    // Narrowed by the student, the window keeps its width: the long sums wrap and scroll down.
    window->resize(320, window->height());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->width() == 320; }));
    LetFramesPass();
    EXPECT_EQ(window->width(), 320);
    EXPECT_FALSE(window->Explanation()->horizontalScrollBar()->isVisible()) << "the long sums wrap";
    window->resize(windowAsDrawn);
    ASSERT_TRUE(QTest::qWaitFor([this, windowAsDrawn] { return window->size() == windowAsDrawn; }));

    ChooseMethod(*lab, "drawn");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Explanation()->isVisible(); }));
    QTest::qWait(50);
    EXPECT_EQ(window->Table()->geometry(), tableAsDrawn);

    // Premultiplied colours are drawn as drawn whatever the method: nothing to explain.
    lab->Premultiplied->setChecked(true);
    ChooseMethod(*lab, "peel:3");
    ASSERT_EQ(form->BlendSetup.Oit, (TOitSetup{TOitMethod::Peel, 3}));
    LetFramesPass();
    EXPECT_FALSE(window->Explanation()->isVisible());
}

// The scene turns: the account follows it frame by frame as the table does, and equals the tool's
// at the angle of the frame last drawn.
TEST_F(HistoryExplanationTest, TheAccountFollowsTheTurningScene)
{
    const QStringList view = ShowCube();
    ChooseMethod(*lab, "weighted");
    ChoosePixel();
    const QString atStart = ToolExplanation(view, size, pixel, "weighted");
    ExpectExplanation(atStart);
    SelectMotion(ViewState, 2);
    ASSERT_TRUE(QTest::qWaitFor([] { return ViewState.Angle >= 20.0F; }, 20000));
    form->Timer1->stop();
    form->Timer1Timer(form->Timer1);
    const QString angle = QString::number(ViewState.Angle);
    const QString turned = ToolExplanation(view + QStringList{"--motion", "y", "--angle", angle}, size, pixel, "weighted");
    ASSERT_NE(turned, atStart) << "at " << angle.toStdString() << " degrees the weights are others";
    ExpectExplanation(turned);
}

// English: the account equals the tool's with --lang en, and its name is English.
class EnglishHistoryExplanationTest : public HistoryExplanationTest
{
protected:
    void SetUp() override
    {
        InstallLanguage(TLanguage::English);
        HistoryExplanationTest::SetUp();
    }
    void TearDown() override
    {
        HistoryExplanationTest::TearDown();
        InstallLanguage(TLanguage::German);
    }
};

TEST_F(EnglishHistoryExplanationTest, TheAccountIsTheToolsInEnglish)
{
    const QStringList view = ShowPlanes();
    ChoosePixel();
    for (const char* word : {"dual-peel:1", "weighted:10", "lists:1"}) {
        SCOPED_TRACE(word);
        ChooseMethod(*lab, word);
        ExpectExplanation(ToolExplanation(view, size, pixel, word, {"--lang", "en"}));
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->Explanation())->text(QAccessible::Name).toStdString(),
              "Explanation of the transparency method");
}

} // namespace
