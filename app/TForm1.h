// The main form: the GL surface over the client area, the control groups on top, the menu.
#pragma once

#include "PixelHistoryWindow.h"
#include "RadioGroup.h"
#include "Scene.h"
#include "SpinEdit.h"
#include "ViewCommand.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QDockWidget;
class TSceneSurface;
class TBlendLabWindow;

// The window's title, the program's name: a changed blend set-up is named after it.
inline const QString ProgramTitle = QStringLiteral("Projekt MORVENTA");

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    QTimer* Timer1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TRadioGroup* RadioGroup2 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Fall1bis = nullptr;
    QAction* Fall1 = nullptr;
    QAction* Fall2 = nullptr;
    QAction* Ende1 = nullptr;
    QMenu* Fall11bis = nullptr;
    QAction* Fall11 = nullptr;
    QAction* Fall12 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QFrame* Panel2 = nullptr;
    TSpinEdit* Wert1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    TSpinEdit* Wert2 = nullptr;
    QLabel* Label3 = nullptr;
    TSpinEdit* Wert3 = nullptr;
    QFrame* Panel = nullptr;
    TRadioGroup* RadioGroup3 = nullptr;

    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void FormPaint(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void RadioGroup1Click(QObject* Sender);
    void RadioGroup2Click(QObject* Sender);
    void Ende1Click(QObject* Sender);
    void Fall1Click(QObject* Sender);
    void CheckBox1Click(QObject* Sender);
    void CheckBox2Click(QObject* Sender);
    void RadioGroup3Click(QObject* Sender);
    void Fall1bisClick(QObject* Sender);
    void Fall11bisClick(QObject* Sender);

    TSceneSurface* Surface() const { return surface_; }
    QWidget* ClientArea() const { return clientArea_; }
    // Draws a frame now and returns it as it goes to the screen; null without a context.
    QImage GrabFramebuffer();
    // The number of times FormDestroy has run; it must run once.
    static int DestroyCount;

    // The drop-down "Werkzeuge  ||" before "Ende", with the commands "Pixelverlauf" and "Mischlabor"
    // that open their tool windows; it exists once either tool has been enabled.
    QMenu* ToolsMenu() const { return toolsMenu_; }

    // Opens the window "Pixelverlauf", a tool window of the form, and adds the tools' drop-down.
    // While it is open a click on the scene chooses a pixel, which the next frame marks with a
    // cross and whose history the window shows, replayed after each frame whose view differs.
    // Without it, or once it is closed, the form takes no mouse events on the scene. The factory
    // makes the replays' renderer.
    void EnablePixelHistory(TRendererFactory makeRenderer = MakeHistoryRenderer);
    TPixelHistoryWindow* PixelHistoryWindow() const { return historyWindow_; }
    QAction* PixelHistoryAction() const { return historyAction_; }
    // The pixel a click chose, device pixels of the drawable from the top left; none while the
    // history window is closed.
    const std::optional<QPoint>& ChosenPixel() const { return chosenPixel_; }
    // Counts the frames drawn, for the tests that a handler draws none.
    int FramesDrawn() const { return framesDrawn_; }

    // Opens the window "Mischlabor", a tool window of the form with a control for each part of
    // BlendSetup, and adds the tools' drop-down.
    void EnableBlendLab();
    TBlendLabWindow* BlendLabWindow() const { return blendLab_; }
    QAction* BlendLabAction() const { return blendLabAction_; }

    // How the examples' blended steps blend: the examples' own set-up unless the blend lab changes
    // it. Changing it draws nothing; the next frame follows it.
    TBlendSetup BlendSetup;
    // The set-up the last frame drew instead of BlendSetup, where the driver refused a program
    // that BlendSetup needs; none while it draws as set.
    std::optional<TBlendSetup> drawnInstead_;

    // The presenter's keys, actions of the form that act while it has the focus and a text field
    // does not take the key: F11 full screen, F9 the control groups, F10 the menu bar, + and -
    // (and Ctrl with the wheel) the magnification, Ctrl+Shift+C the tool's command for the frame,
    // Ctrl+S the frame as PNG, Ctrl+C the frame to the clipboard.
    QAction* FullScreenAction = nullptr;
    QAction* ControlsAction = nullptr;
    QAction* MenuBarAction = nullptr;
    QAction* MagnifyAction = nullptr;
    QAction* ShrinkAction = nullptr;
    QAction* CopyCommandAction = nullptr;
    QAction* SaveFrameAction = nullptr;
    QAction* CopyFrameAction = nullptr;

    // Hides or shows the five control groups; hidden, nothing covers the scene and the status
    // line shows what they would.
    void SetControlsHidden(bool hidden);
    bool ControlsHidden() const { return controlsHidden_; }
    void ToggleFullScreen();
    // Steps the magnification by so many quarters, within 1 to 3; the next frame follows.
    void Magnify(int steps);
    // Opens the menu bar's first drop-down, as F10 does on the desktop: the arrows move along the
    // bar, and each item's access key chooses it.
    void EnterMenuBar();
    // The key that chooses a caption's item on the menu bar or in its drop-down: the digit after
    // "9." of an example's caption, else its first letter. The captions themselves stay as they are.
    static QChar AccessKey(const QString& caption);
    // The status line below the scene; null until it is first needed.
    QLabel* StatusLine() const { return statusLine_; }

    // The last frame drawn, as the tool's command describes it; none before the first frame.
    const std::optional<TShownFrame>& LastFrame() const { return lastFrame_; }
    // The frame as morventa-snapshot draws it, without the controls and the history's cross;
    // null when no offscreen renderer can be made.
    static QImage ToolPicture(const TShownFrame& frame);
    // Copies the command that draws the last frame; returns it, empty before the first frame.
    QString CopyCommand();
    // Copies the last frame to the clipboard as a picture.
    bool CopyFrame();
    // Writes the frame as PNG, as the tool draws it, through the tool's safe writing; false with
    // the reason.
    static bool SaveFrame(const TShownFrame& frame, const QString& path, QString& problem);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ApplyDescription();
    void CompleteFirstShow();
    void ResetValueFields();
    bool DrawFrame(const std::function<void()>& beforeSwap);

    TSceneSurface* surface_ = nullptr;
    QWidget* clientArea_ = nullptr;
    bool firstShowDone_ = false;
    bool awaitingFirstState_ = false;  // until the platform first reports the window state
    bool creating_ = false;  // within FormCreate
    void OpenPixelHistory();
    void ClosePixelHistory();
    void AddToolsMenu();
    void ShowTitle();
    void MakePresenterKeys();
    void ShowStatusLine();
    void AskAndSaveFrame();
    bool TakeWheel(QWheelEvent* event);
    bool TakeAccessKey(QWidget* bar, QKeyEvent* key);
    // Shows a tool: the first time docked beside the scene, afterwards where the user left it,
    // docked or floating.
    void ShowToolWindow(QDockWidget* window);
    // Gives the docked tools their width beside the scene: what they wish, within what leaves the
    // control groups their place.
    void FitDocks();

    TPixelHistoryWindow* historyWindow_ = nullptr;  // a child of the form, ended with it
    TBlendLabWindow* blendLab_ = nullptr;           // a child of the form, ended with it
    QList<QPointer<QDockWidget>> pendingToolWindows_;  // asked to show before the form was shown
    QList<QDockWidget*> dockedTools_;                  // docked once; then where the user leaves them
    QMenu* toolsMenu_ = nullptr;
    QAction* blendLabAction_ = nullptr;
    QAction* historyAction_ = nullptr;
    std::optional<QPoint> chosenPixel_;  // device pixel of the drawable, from the top left
    int framesDrawn_ = 0;
    bool controlsHidden_ = false;
    QLabel* statusLine_ = nullptr;
    std::optional<TShownFrame> lastFrame_;
    int wheelDelta_ = 0;  // a wheel's eighths of a degree not yet stepped
    Qt::WindowStates stateBeforeFullScreen_ = Qt::WindowMaximized;
};

extern TForm1* Form1;
