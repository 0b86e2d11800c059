// The main form: the GL surface over the client area, the control groups on top, the menu.
#pragma once

#include "PixelHistoryWindow.h"
#include "RadioGroup.h"
#include "Scene.h"
#include "SpinEdit.h"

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

protected:
    void changeEvent(QEvent* event) override;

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
    void ShowBlendInTitle();
    // Shows a tool window: the first time where it covers neither the controls nor the menu,
    // afterwards where the user left it.
    void ShowToolWindow(QWidget* window);

    TPixelHistoryWindow* historyWindow_ = nullptr;  // a child of the form, ended with it
    TBlendLabWindow* blendLab_ = nullptr;           // a child of the form, ended with it
    QList<QPointer<QWidget>> pendingToolWindows_;  // asked to show before the form was shown
    QList<QWidget*> placedToolWindows_;             // placed once; then where the user leaves them
    QMenu* toolsMenu_ = nullptr;
    QAction* blendLabAction_ = nullptr;
    QAction* historyAction_ = nullptr;
    std::optional<QPoint> chosenPixel_;  // device pixel of the drawable, from the top left
    int framesDrawn_ = 0;
};

extern TForm1* Form1;
