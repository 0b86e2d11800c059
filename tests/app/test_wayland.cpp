// The window as a Wayland client of Weston, checked in what Weston shows on its output, not in the
// program's own buffers: the scene at every tick, the controls over it, and a scaled output.
#include "Offscreen.h"
#include "PictureDiff.h"
#include "PixelProbe.h"
#include "ShownForm.h"
#include "WestonShot.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QOpenGLWidget>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <qpa/qplatformnativeinterface.h>

#include <gtest/gtest.h>
#include <wayland-client.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

QImage Screenshot()
{
    return WestonShot();
}

// The scene is the only part of the output in the clear colour, and its corners show it.
QRect SceneRect(const QImage& shot)
{
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == qRgb(255, 255, 230))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

class WaylandWindow : public ShownFormTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QGuiApplication::platformName().startsWith("wayland")) << "run under tests/app/with_weston.sh";
        ShownFormTest::SetUp();  // maximized by the compositor, its size settled
        form->Timer1->stop();
    }

    // The frame that the view state gives, drawn offscreen at the scene's size in device pixels.
    QImage ExpectedScene(const QSize& pixels)
    {
        TViewState discarded;
        TOffscreenRenderer renderer(pixels.width(), pixels.height(), discarded, form->Surface()->PixelRatio());
        TViewState now = ViewState;
        return renderer.Render(now, {form->SpinEdit1->Value(), form->Wert1->Value(), form->Wert2->Value(),
                                     form->Wert3->Value()});
    }

    // The scene with the control groups over it painted in the clear colour: what the frame alone
    // decides. Both the shown and the expected picture are masked alike.
    QImage WithoutGroups(const QImage& scene, qreal ratio = 0) const
    {
        QImage masked = scene.convertToFormat(QImage::Format_RGB32);
        if (ratio == 0)
            ratio = form->Surface()->PixelRatio();
        for (QWidget* group : Groups()) {
            // Every device pixel the group touches, however a fractional scale rounds its edges.
            const QRectF place = group->geometry();
            const QRect pixels = QRectF(place.topLeft() * ratio, place.size() * ratio).toAlignedRect();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    if (masked.rect().contains(x, y))
                        masked.setPixel(x, y, qRgb(255, 255, 230));
        }
        return masked;
    }

    // One timer tick, once the window is shown: Qt counts a window whose compositor has not
    // answered a frame within 100 ms as hidden for that while, and a hidden window draws nothing.
    void Tick()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->Surface()->IsShown(); }));
        const int framesBefore = form->FramesDrawn();
        form->Timer1Timer(form->Timer1);
        ASSERT_EQ(form->FramesDrawn(), framesBefore + 1) << "the tick drew no frame";
    }

    std::vector<QWidget*> Groups() const
    {
        return {form->RadioGroup1, form->RadioGroup2, form->Panel1, form->Panel2, form->RadioGroup3};
    }

    QSize SceneDevicePixels() const
    {
        const qreal ratio = form->Surface()->PixelRatio();
        const QSize logical = form->Surface()->LogicalSize();
        return {qRound(logical.width() * ratio), qRound(logical.height() * ratio)};
    }
};

TEST_F(WaylandWindow, EveryTickIsShownAtOnceAsTheFrameDrawsIt)
{
    form->Fall11->trigger();
    form->Wert1->SetValue(10);
    form->RadioGroup1->Item(2)->click();  // turning about y
    ASSERT_TRUE(ViewState.Rotating);
    QImage previous;
    for (int tick = 0; tick < 3; ++tick) {
        Tick();
        const QImage shot = Screenshot();
        ASSERT_FALSE(shot.isNull()) << "weston-screenshooter gave no picture";
        const QRect scene = SceneRect(shot);
        ASSERT_EQ(scene.size(), SceneDevicePixels()) << "tick " << tick << ": the scene is not where the window is";
        const QImage shown = WithoutGroups(shot.copy(scene));
        const QImage expected = WithoutGroups(ExpectedScene(scene.size()));
        const PictureDifference difference = ComparePictures(shown, expected, 2);
        if (difference.Count != 0) {
            shown.save(QDir::temp().filePath("morventa-wayland-shown.png"));
            expected.save(QDir::temp().filePath("morventa-wayland-expected.png"));
            difference.Picture.save(QDir::temp().filePath("morventa-wayland-difference.png"));
        }
        EXPECT_EQ(difference.Count, 0) << "tick " << tick << " at angle " << ViewState.Angle
                                       << ": pixels of Weston's output differ from the frame, within "
                                       << difference.Box.x() << "," << difference.Box.y() << " "
                                       << difference.Box.width() << "x" << difference.Box.height();
        if (!previous.isNull()) {
            EXPECT_GT(ComparePictures(shown, previous, 0).Count, 100) << "tick " << tick << " showed no new frame";
        }
        previous = shown;
    }
}

// What this process writes on standard error while work runs.
QString StandardErrorDuring(const std::function<void()>& work)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("stderr.log")));
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    std::FILE* log = std::fopen(path.constData(), "w");
    if (kept < 0 || log == nullptr)
        return {};
    dup2(fileno(log), STDERR_FILENO);
    work();
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    std::fclose(log);
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

TEST_F(WaylandWindow, EachTickDrawsTheFrameAndSendsOneBufferBeforeItReturns)
{
    ASSERT_TRUE(qEnvironmentVariable("WAYLAND_DEBUG").contains(QLatin1String("client")))
        << "run with WAYLAND_DEBUG=client, whose log counts the requests";
    auto* display = static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
    ASSERT_NE(display, nullptr);
    auto* surface = static_cast<wl_proxy*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", form->windowHandle()));
    ASSERT_NE(surface, nullptr);
    const QString window = QStringLiteral("wl_surface@%1.").arg(wl_proxy_get_id(surface));
    form->RadioGroup1->Item(2)->click();  // turning about y
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->Surface()->IsShown(); }));
        const int framesBefore = form->FramesDrawn();
        int unsent = -1;
        // libwayland logs each request on standard error (WAYLAND_DEBUG=client).
        const QString requests = StandardErrorDuring([&] {
            form->Timer1Timer(form->Timer1);
            // What the tick left in the client's buffer: nothing, if it sent its requests itself.
            unsent = wl_display_flush(display);
        });
        EXPECT_EQ(form->FramesDrawn(), framesBefore + 1) << "tick " << tick;
        EXPECT_EQ(unsent, 0) << "tick " << tick << " returned with requests not yet sent to the compositor";
        const auto count = [&](const QString& request) {
            return requests.count(QRegularExpression(QStringLiteral("-> ") + QRegularExpression::escape(window + request)));
        };
        EXPECT_EQ(count(QStringLiteral("attach(wl_buffer@")), 1) << "tick " << tick << ":\n" << requests.toStdString();
        EXPECT_EQ(count(QStringLiteral("commit()")), 1) << "tick " << tick << ":\n" << requests.toStdString();
        EXPECT_EQ(requests.count(QRegularExpression(QStringLiteral("-> wl_surface@\\d+\\.commit\\(\\)"))), 1)
            << "tick " << tick << ": another surface was committed";
    }
}

TEST_F(WaylandWindow, AResizedWindowShowsTheFrameOfItsNewSizeWithoutATick)
{
    form->Fall11->trigger();
    form->Wert1->SetValue(10);
    form->RadioGroup1->Item(2)->click();
    Tick();
    const QSize before = form->Surface()->LogicalSize();
    form->showNormal();
    // A maximized window must keep the size the compositor gave it: resized once it is normal.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isMaximized(); }));
    QTest::qWait(100);
    form->resize(700, 450);  // within the output at a scale of 1.5 too
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->size() == QSize(700, 450) && form->Surface()->IsShown(); }));
    QTest::qWait(200);  // the compositor's answers, and the paint they bring
    ASSERT_NE(form->Surface()->LogicalSize(), before);
    const QImage shot = Screenshot();
    ASSERT_FALSE(shot.isNull());
    const QRect scene = SceneRect(shot);
    const QSize drawn = SceneDevicePixels();
    // At a fractional scale the window's edges round to whole device pixels: the frame's last row
    // or column may fall outside what the window shows, and no more.
    const qreal ratio = form->Surface()->PixelRatio();
    const int slack = std::floor(ratio) == ratio ? 0 : 1;
    ASSERT_TRUE(scene.width() <= drawn.width() && scene.width() >= drawn.width() - slack &&
                scene.height() <= drawn.height() && scene.height() >= drawn.height() - slack)
        << "the scene shows " << scene.width() << " x " << scene.height() << " of a frame of " << drawn.width()
        << " x " << drawn.height();
    const QImage shown = WithoutGroups(shot.copy(scene));
    const QImage expected = WithoutGroups(ExpectedScene(drawn).copy(QRect(QPoint(0, 0), scene.size())));
    const PictureDifference difference = ComparePictures(shown, expected, 2);
    if (difference.Count != 0) {
        shown.save(QDir::temp().filePath("morventa-wayland-resized-shown.png"));
        expected.save(QDir::temp().filePath("morventa-wayland-resized-expected.png"));
        difference.Picture.save(QDir::temp().filePath("morventa-wayland-resized-difference.png"));
    }
    EXPECT_EQ(difference.Count, 0) << "the frame shown after the resize is not the frame of the new size";
}

// The frame goes straight into the window's buffer; painted into another picture (a grab) or a
// device that is no picture at all (a QPicture, as a printer is), the scene is the same frame.
TEST_F(WaylandWindow, TheSceneRenderedElsewhereIsItsFrame)
{
    ASSERT_EQ(form->Surface()->PixelRatio(), 1.0) << "a QPicture plays in layout pixels: run at scale 1";
    form->Fall11->trigger();
    form->Wert1->SetValue(10);
    Tick();
    QWidget* scene = form->Surface()->Widget();
    const QImage expected = ExpectedScene(SceneDevicePixels()).convertToFormat(QImage::Format_RGB32);
    QPicture recorded;
    scene->render(&recorded);
    QImage played(scene->size(), QImage::Format_RGB32);
    played.fill(Qt::black);
    QPainter(&played).drawPicture(0, 0, recorded);
    const std::pair<const char*, QImage> renderings[] = {
        {"grab", scene->grab().toImage().convertToFormat(QImage::Format_RGB32)}, {"QPicture", played}};
    for (const auto& [how, rendered] : renderings) {
        ASSERT_EQ(rendered.size(), expected.size()) << how;
        const PictureDifference difference = ComparePictures(rendered, expected, 2);
        if (difference.Count != 0)
            difference.Picture.save(QDir::temp().filePath(QStringLiteral("morventa-wayland-%1-difference.png").arg(how)));
        EXPECT_EQ(difference.Count, 0) << how;
    }
}

TEST_F(WaylandWindow, ControlGroupsStandOverTheSceneWhereTheLayoutPutsThem)
{
    const QImage shot = Screenshot();
    ASSERT_FALSE(shot.isNull());
    const QRect scene = SceneRect(shot);
    const qreal ratio = form->Surface()->PixelRatio();
    for (QWidget* group : Groups()) {
        const QRect place = group->geometry();
        const QPoint topLeft = scene.topLeft() + QPoint(qRound(place.x() * ratio), qRound(place.y() * ratio));
        const QImage drawn = group->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = shot.copy(QRect(topLeft, drawn.size()));
        const PictureDifference difference = ComparePictures(shown, drawn, 2);
        EXPECT_EQ(difference.Count, 0) << group->objectName().toStdString() << " at " << place.x() << ","
                                       << place.y() << ": " << difference.Count << " pixels differ";
    }
}

TEST_F(WaylandWindow, ScaledOutputDoublesTheTitleAndTheAxes)
{
    const qreal ratio = form->Surface()->PixelRatio();
    ASSERT_EQ(ratio, 2.0) << "run on a Weston output of scale 2";
    form->CheckBox1->click();
    ASSERT_TRUE(ViewState.AxesOn);
    // Two ticks: this test is about sizes, and under load Qt drops a commit now and then at this
    // scale (its window counts as hidden while Weston's answer to the last frame is overdue).
    Tick();
    Tick();
    const QImage shot = Screenshot();
    ASSERT_FALSE(shot.isNull());
    const QImage shown = WithoutGroups(shot.copy(SceneRect(shot)));
    ASSERT_EQ(shown.size(), SceneDevicePixels());

    // The same view at scale 1, at the scene's size in layout pixels.
    const QSize logical = form->Surface()->LogicalSize();
    TViewState discarded;
    TOffscreenRenderer single(logical.width(), logical.height(), discarded, 1.0);
    TViewState state = ViewState;
    const QImage reference = WithoutGroups(single.Render(state, {1, 0, 0, 0}), 1.0);
    EXPECT_NEAR(TitleInkHeight(shown), 2 * TitleInkHeight(reference), 1.0) << "the title's glyphs";
    const int referenceLine = RedLineThickness(reference, logical.width() / 2 + 10);
    EXPECT_EQ(referenceLine, 2);
    const int shownLine = RedLineThickness(shown, shown.width() / 2 + 20);
    if (shownLine != 2 * referenceLine)
        shown.save(QDir::temp().filePath("morventa-wayland-scaled-shown.png"));
    EXPECT_NEAR(shownLine, 2 * referenceLine, 1.0) << "the axes' width; the window is " << (form->Surface()->IsShown() ? "" : "no longer ") << "shown";
}

TEST(WaylandFallback, WithoutSurfacelessEglTheSceneIsAGlWidgetAndOneLineSaysWhy)
{
    ASSERT_TRUE(qEnvironmentVariable("LD_PRELOAD").contains(QLatin1String("no_surfaceless_egl")))
        << "run with no_surfaceless_egl preloaded";
    ViewState = TViewState{};
    std::unique_ptr<TForm1> form;
    bool shown = false;
    const QString said = StandardErrorDuring([&form, &shown] {
        form = std::make_unique<TForm1>();
        form->showMaximized();
        shown = QTest::qWaitFor([&form] { return form->Surface()->IsShown(); });
    });
    ASSERT_TRUE(shown);
    EXPECT_NE(dynamic_cast<QOpenGLWidget*>(form->Surface()->Widget()), nullptr);
    EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
    EXPECT_TRUE(said.startsWith(QString::fromUtf8("morventa: Die Szene wird \u00fcber ein langsameres OpenGL-Widget gezeigt: "
                                                   "kein brauchbares EGL: die Anzeige ohne Fenster l\u00e4sst sich nicht einrichten\n")))
        << said.toStdString();

    // It runs on: each tick draws, and Weston shows the scene at the window's size.
    form->Timer1->stop();
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form->Surface()->IsShown(); }));
    const int frames = form->FramesDrawn();
    form->Timer1Timer(form->Timer1);
    EXPECT_EQ(form->FramesDrawn(), frames + 1);
    const QImage shot = Screenshot();
    ASSERT_FALSE(shot.isNull());
    const qreal ratio = form->Surface()->PixelRatio();
    const QSize logical = form->Surface()->LogicalSize();
    EXPECT_EQ(SceneRect(shot).size(), QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
    form.reset();
}

} // namespace
