// The window "Pixelverlauf": a click on the scene chooses the pixel, the table equals the history
// that morventa-snapshot prints for the same view and pixel, and a cross marks the pixel.
#include "ShownForm.h"

#include "PixelHistoryWindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTableWidget>
#include <QWindow>

namespace {

// A press and release of the left button at a logical point of the scene, as the window system
// delivers it to the surface.
void ClickScene(TForm1& form, QPoint logical)
{
    if (auto* window = dynamic_cast<QWindow*>(form.Surface()))
        QTest::mouseClick(window, Qt::LeftButton, {}, logical);
    else
        QTest::mouseClick(form.Surface()->Widget(), Qt::LeftButton, {}, logical);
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
        form->EnablePixelHistory();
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
        EXPECT_EQ(table->item(row, 5)->text(), depth.at(fragment.value("depth_test").toString())) << "row " << row;
        EXPECT_EQ(table->item(row, 7)->text(), Triple(fragment.value("after"))) << "row " << row;
    }
    EXPECT_EQ(Triple(QJsonArray{window->Shown()->Final[0], window->Shown()->Final[1], window->Shown()->Final[2]}),
              Triple(history.value("final")))
        << "the cross is no part of the frame whose history is shown";

    // The cross: magenta arms beside the pixel, the pixel itself left as the frame has it.
    const QImage shown = form->GrabFramebuffer();
    EXPECT_EQ(shown.pixelColor(pixel + QPoint(4, 0)), QColor(255, 0, 255));
    EXPECT_EQ(shown.pixelColor(pixel + QPoint(0, -4)), QColor(255, 0, 255));
    EXPECT_EQ(Triple(QJsonArray{shown.pixelColor(pixel).red(), shown.pixelColor(pixel).green(),
                                shown.pixelColor(pixel).blue()}),
              Triple(history.value("final")));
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

} // namespace
