// The main form: its description, the placement of the groups, and the control handlers.
#include "TForm1.h"

#include "BlendLabWindow.h"

#include "AnimationTimer.h"
#include "Choices.h"
#include "ErrorBox.h"
#include "LabChoices.h"
#include "Frame.h"
#include "Layout.h"
#include "Offscreen.h"
#include "OutputFile.h"
#include "RenderSetup.h"
#include "SceneAccessible.h"
#include "SceneSurface.h"
#include "ViewState.h"

#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <utility>
#include <vector>

TForm1* Form1 = nullptr;
int TForm1::DestroyCount = 0;

namespace {

QFrame* MakePanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    return panel;
}

QLabel* MakeLabel(const QString& text, QWidget* parent, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

TSpinEdit* MakeSpinEdit(QWidget* parent, int left, int top, std::int32_t value)
{
    auto* spinEdit = new TSpinEdit(parent);
    spinEdit->setGeometry(left, top, 65, 26);
    spinEdit->SetValue(value);
    return spinEdit;
}

} // namespace

TForm1::TForm1()
{
    Form1 = this;
    ApplyDescription();
    FormCreate(this);
}

TForm1::~TForm1()
{
    FormDestroy(this);
}

void TForm1::ApplyDescription()
{
    setWindowTitle(ProgramTitle);
    setFont(ArialPixels(19));
    resize(DescriptionOuterWidth, DescriptionOuterHeight);
    setWindowState(Qt::WindowMaximized);
    awaitingFirstState_ = true;

    // The client area holds the scene and, above it, the control groups: as the scene's siblings
    // they are the form's own controls for the keyboard and for assistive technology alike.
    clientArea_ = new QWidget(this);
    setCentralWidget(clientArea_);
    surface_ = MakeSceneSurface(clientArea_);
    auto* sceneLayout = new QVBoxLayout(clientArea_);
    sceneLayout->setContentsMargins(0, 0, 0, 0);
    sceneLayout->addWidget(surface_->Widget());
    MakeSceneAccessible(surface_->Widget());

    const QFont controlFont = ControlFont();
    RadioGroup1 = new TRadioGroup(Translated("TForm1", "Bewegungen"), ItemTexts(MotionChoices), 0, clientArea_);
    RadioGroup2 = new TRadioGroup(Translated("TForm1", "Projektionsart"), ItemTexts(ProjectionChoices), 0, clientArea_);

    Panel1 = MakePanel(clientArea_);
    Panel1->setFont(controlFont);
    Label1 = MakeLabel(Translated("TForm1", "Geschwindigkeit"), Panel1, 80, 33);
    SpinEdit1 = MakeSpinEdit(Panel1, 8, 31, 1);
    CheckBox1 = new QCheckBox(Translated("TForm1", "Koordinatenachsen ein / aus"), Panel1);
    CheckBox1->setGeometry(8, 8, 185, 17);
    CheckBox1->setChecked(false);
    CheckBox2 = new QCheckBox(Translated("TForm1", "Bewegung aus / ein"), Panel1);
    CheckBox2->setGeometry(8, 64, 169, 17);
    CheckBox2->setChecked(true);

    Panel2 = MakePanel(clientArea_);
    Panel2->setFont(controlFont);
    Label2 = MakeLabel(QStringLiteral("Value1= "), Panel2, 16, 48);
    Label4 = MakeLabel(QStringLiteral("Value3="), Panel2, 16, 112);
    Label3 = MakeLabel(QStringLiteral("Value2="), Panel2, 16, 80);
    Wert1 = MakeSpinEdit(Panel2, 120, 48, 0);
    Wert2 = MakeSpinEdit(Panel2, 120, 80, 0);
    Wert3 = MakeSpinEdit(Panel2, 120, 112, 0);
    Panel = MakePanel(Panel2);
    Panel->setGeometry(16, 16, 169, 25);
    auto* panelCaption = new QLabel(QStringLiteral("Panel"), Panel);
    panelCaption->setAlignment(Qt::AlignCenter);
    panelCaption->setGeometry(Panel->contentsRect());

    RadioGroup3 = new TRadioGroup(Translated("TForm1", "Blickpunkt"), ItemTexts(ViewChoices), 0, clientArea_);

    // Each label names its field for assistive technology, without the blank a caption may end in.
    for (const auto& [label, field] : {std::pair{Label1, SpinEdit1}, {Label2, Wert1}, {Label3, Wert2}, {Label4, Wert3}}) {
        label->setBuddy(field);
        label->setAccessibleName(label->text().trimmed());
        field->setAccessibleName(label->accessibleName());
    }

    for (QWidget* group : std::initializer_list<QWidget*>{RadioGroup1, RadioGroup2, Panel1, Panel2, RadioGroup3}) {
        group->setFont(controlFont);
        // Only a native window can be stacked above a native GL window.
        if (surface_->NeedsNativeControls())
            group->setAttribute(Qt::WA_NativeWindow);
    }

    QWidget::setTabOrder(RadioGroup1, RadioGroup2);
    QWidget::setTabOrder(RadioGroup2, SpinEdit1);
    QWidget::setTabOrder(SpinEdit1, CheckBox1);
    QWidget::setTabOrder(CheckBox1, CheckBox2);
    QWidget::setTabOrder(CheckBox2, Wert1);
    QWidget::setTabOrder(Wert1, Wert2);
    QWidget::setTabOrder(Wert2, Wert3);
    QWidget::setTabOrder(Wert3, RadioGroup3);

    MainMenu1 = menuBar();
    // A menu bar is drawn in the platform's menu font, like its drop-downs, not in the form's.
    QFont menuFont = QApplication::font("QMenuBar");
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    MainMenu1->setFont(menuFont);
    Fall1bis = MainMenu1->addMenu(Translated("TForm1", "Beispiele 9.1 + 9.2  ||"));
    // Each example's menu item carries its code, which its handler gives to Fall.
    const auto addExample = [](QMenu* menu, std::string_view word) {
        const TChoice* example = ChoiceByWord(ExampleChoices, Utf8(word));
        QAction* action = menu->addAction(ChoiceText(*example));
        action->setData(example->Code);
        return action;
    };
    Fall1 = addExample(Fall1bis, "9.1");
    Fall2 = addExample(Fall1bis, "9.2");
    Fall11bis = MainMenu1->addMenu(Translated("TForm1", "Beispiele 9.3 + 9.4  ||"));
    Fall11 = addExample(Fall11bis, "9.3");
    Fall12 = addExample(Fall11bis, "9.4");
    Ende1 = MainMenu1->addAction(Translated("TForm1", "Ende"));

    Timer1 = new QTimer(this);
    Timer1->setInterval(TimerIntervalMilliseconds);
    Timer1->setTimerType(Qt::PreciseTimer);

    // The description's names, so that every control can be found by the name it is known by.
    const std::pair<QObject*, const char*> names[] = {
        {Timer1, "Timer1"},       {RadioGroup1, "RadioGroup1"}, {RadioGroup2, "RadioGroup2"},
        {MainMenu1, "MainMenu1"}, {Fall1bis, "Fall1bis"},       {Fall1, "Fall1"},
        {Fall2, "Fall2"},         {Ende1, "Ende1"},             {Fall11bis, "Fall11bis"},
        {Fall11, "Fall11"},       {Fall12, "Fall12"},           {Panel1, "Panel1"},
        {Label1, "Label1"},       {SpinEdit1, "SpinEdit1"},     {CheckBox1, "CheckBox1"},
        {CheckBox2, "CheckBox2"}, {Panel2, "Panel2"},           {Wert1, "Wert1"},
        {Label2, "Label2"},       {Label4, "Label4"},           {Wert2, "Wert2"},
        {Label3, "Label3"},       {Wert3, "Wert3"},             {Panel, "Panel"},
        {RadioGroup3, "RadioGroup3"}};
    for (const auto& [object, name] : names)
        object->setObjectName(QLatin1String(name));

    connect(RadioGroup1, &TRadioGroup::Click, this, &TForm1::RadioGroup1Click);
    connect(RadioGroup2, &TRadioGroup::Click, this, &TForm1::RadioGroup2Click);
    connect(RadioGroup3, &TRadioGroup::Click, this, &TForm1::RadioGroup3Click);
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(CheckBox1); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(CheckBox2); });
    connect(Fall1bis, &QMenu::aboutToShow, this, [this] { Fall1bisClick(Fall1bis); });
    connect(Fall11bis, &QMenu::aboutToShow, this, [this] { Fall11bisClick(Fall11bis); });
    for (QAction* example : {Fall1, Fall2, Fall11, Fall12})
        connect(example, &QAction::triggered, this, [this, example] { Fall1Click(example); });
    connect(Ende1, &QAction::triggered, this, [this] { Ende1Click(Ende1); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    surface_->OnPaint = [this] {
        CompleteFirstShow();
        FormPaint(this);
    };
    MakePresenterKeys();
    Timer1->start();
}

void TForm1::FormCreate(QObject* /*Sender*/)
{
    const TGroupPlacement placement = PlaceControlGroups(DescriptionOuterWidth, DescriptionOuterHeight);
    Panel1->setGeometry(placement.Panel1);
    Panel2->setGeometry(placement.Panel2);
    RadioGroup1->setGeometry(placement.RadioGroup1);
    RadioGroup2->setGeometry(placement.RadioGroup2);
    RadioGroup3->setGeometry(placement.RadioGroup3);

    QString whatFailed;
    creating_ = true;
    const auto setUp = [this] {
        const QString problems =
            QString::fromStdString(SetUpRendering(ViewState, *surface_->Objects(), surface_->PixelRatio()));
        if (problems.isEmpty())
            return;
        // A GL widget sets up later, while it is first painted, where a modal box must wait for
        // the message loop; the native window sets up here, and the box shows at once.
        if (creating_)
            ShowErrorBox(problems);
        else
            QTimer::singleShot(0, this, [problems] { ShowErrorBox(problems); });
    };
    if (!surface_->MakeRenderContext(whatFailed, setUp))
        ShowErrorBox(QString::fromStdString(ContextFailureMessage(whatFailed.toStdString())));
    creating_ = false;
}

void TForm1::FormDestroy(QObject* /*Sender*/)
{
    ++DestroyCount;
    Timer1->stop();
    surface_->FreeRenderContext({});
}

void TForm1::CompleteFirstShow()
{
    if (firstShowDone_)
        return;
    firstShowDone_ = true;
    // Before the window existed, a native GL window would have ended up above the groups.
    for (QWidget* group : std::initializer_list<QWidget*>{RadioGroup1, RadioGroup2, Panel1, Panel2, RadioGroup3})
        group->raise();
    // Tool windows asked for before the form was on the screen open now, after this frame.
    QTimer::singleShot(0, this, [this] {
        for (const QPointer<QDockWidget>& window : std::exchange(pendingToolWindows_, {}))
            if (window != nullptr)
                ShowToolWindow(window);
    });
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Full screen left by the window manager's own means takes its status line with it.
    if (event->type() == QEvent::WindowStateChange && statusLine_ != nullptr)
        ShowStatusLine();
    if (event->type() != QEvent::WindowStateChange || !awaitingFirstState_)
        return;
    awaitingFirstState_ = false;
    // Qt 6.4 on Wayland drops the maximized state asked for before the first show of a window
    // that composes a GL widget: the compositor's first answer carries none. It is asked once more.
    if (!(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

bool TForm1::DrawFrame(const std::function<void()>& beforeSwap)
{
    const TSpinValues spins{SpinEdit1->Value(), Wert1->Value(), Wert2->Value(), Wert3->Value()};
    const bool drawn = surface_->DrawNow([&](const TFrameTarget& target) {
        // Moved to a screen of another scale, or a GL widget's new context: the glyphs are
        // rasterised anew, once, for that scale. What failed is shown as at the start, once the
        // frame is done.
        TContextObjects& objects = *target.Objects;
        const QString problems = QString::fromStdString(objects.PrepareFonts(target.Scale));
        if (!problems.isEmpty())
            QTimer::singleShot(0, this, [problems] { ShowErrorBox(problems); });
        const std::string failure = RenderFrame(ViewState, spins, objects, target, BlendSetup);
        // A program the driver refused: the lab says why its method does not draw.
        if (blendLab_ != nullptr)
            blendLab_->ShowProgramFailure(QString::fromStdString(failure));
        // The title names what the frame draws, not a method the driver refused.
        const std::optional<TBlendSetup> instead =
            failure.empty() ? std::nullopt : std::optional<TBlendSetup>(DrawnSetup(objects, BlendSetup));
        if (instead || drawnInstead_) {
            drawnInstead_ = instead;
            QTimer::singleShot(0, this, [this] { ShowTitle(); });
        }
        ++framesDrawn_;
        lastFrame_ = TShownFrame{ViewState, spins, BlendSetup, surface_->LogicalSize(), target.Scale};
        if (historyWindow_ != nullptr && chosenPixel_) {
            DrawPixelMarker(target, chosenPixel_->x(), chosenPixel_->y());
            // The history follows once the frame is shown, so that the timer's frame never waits.
            QTimer::singleShot(0, this, [this, state = ViewState, spins, pixel = *chosenPixel_, target, blend = BlendSetup] {
                if (historyWindow_ != nullptr && chosenPixel_)
                    historyWindow_->Follow(state, spins, pixel, target, blend);
            });
        }
        if (beforeSwap)
            beforeSwap();
    });
    // A hidden or minimized surface has nothing to show; the values are read all the same.
    if (!drawn)
        CopySpinValues(ViewState, spins);
    if (drawn && statusLine_ != nullptr && statusBar()->isVisible())
        statusLine_->setText(StatusText(*lastFrame_));
    return drawn;
}

QImage TForm1::GrabFramebuffer()
{
    QImage picture;
    DrawFrame([this, &picture] { picture = surface_->ReadBackBuffer(); });
    return picture;
}

void TForm1::AddToolsMenu()
{
    if (toolsMenu_ != nullptr)
        return;
    // Before "Ende", which stays the last command on the bar.
    toolsMenu_ = new QMenu(Translated("TForm1", "Werkzeuge  ||"), MainMenu1);
    toolsMenu_->setObjectName(QStringLiteral("Werkzeuge"));
    MainMenu1->insertMenu(Ende1, toolsMenu_);
    toolsMenu_->installEventFilter(this);
    historyAction_ = toolsMenu_->addAction(Translated("History", "Pixelverlauf"));
    historyAction_->setObjectName(QStringLiteral("PixelHistoryAction"));
    blendLabAction_ = toolsMenu_->addAction(Translated("BlendLab", "Mischlabor"));
    blendLabAction_->setObjectName(QStringLiteral("BlendLabAction"));
    // Each command opens its window, made at its first use where its option did not make it.
    connect(historyAction_, &QAction::triggered, this, [this] {
        if (historyWindow_ == nullptr)
            EnablePixelHistory();
        else
            OpenPixelHistory();
    });
    connect(blendLabAction_, &QAction::triggered, this, [this] {
        if (blendLab_ == nullptr)
            EnableBlendLab();
        else
            ShowToolWindow(blendLab_);
    });
}

void TForm1::EnablePixelHistory(TRendererFactory makeRenderer)
{
    AddToolsMenu();
    if (historyWindow_ != nullptr)
        return;
    historyWindow_ = new TPixelHistoryWindow(this, std::move(makeRenderer));
    connect(historyWindow_, &TPixelHistoryWindow::Closed, this, &TForm1::ClosePixelHistory);
    connect(historyWindow_, &TPixelHistoryWindow::Failed, this, [this](const QString& reason) {
        // Off for the rest of the run, before the box opens: the ticks go on under it, and none
        // may ask for another replay.
        historyAction_->setEnabled(false);
        historyWindow_->hide();
        ClosePixelHistory();
        ShowErrorBox(Translated("Errors", "Der Pixelverlauf ist nicht verf\xC3\xBCgbar: %1").arg(reason));
    });
    OpenPixelHistory();
}

void TForm1::EnableBlendLab()
{
    AddToolsMenu();
    if (blendLab_ != nullptr)
        return;
    blendLab_ = new TBlendLabWindow(this, BlendSetup);
    connect(blendLab_, &TBlendLabWindow::SetupShown, this, &TForm1::ShowTitle);
    connect(blendLab_, &TBlendLabWindow::ExampleChosen, this,
            [](int code) { ViewState.Fall = static_cast<std::uint8_t>(code); });
    blendLab_->ShowExample(ViewState.Fall);
    ShowToolWindow(blendLab_);
}

void TForm1::ShowTitle()
{
    // Outside the scene, so that a picture of it stays the examples' own picture, and readable
    // from the back of a class: a set-up that is not the examples' is named in the title, and so
    // is a magnification.
    QString title = ProgramTitle;
    const QStringList differences = SetupDifferences(drawnInstead_.value_or(BlendSetup));
    if (!differences.isEmpty())
        title += QStringLiteral(" \u2013 ") + Translated("BlendLab", "Mischung ge\xC3\xA4ndert: %1").arg(differences.join(QStringLiteral("; ")));
    if (ViewState.Magnification != 1.0)
        title += QStringLiteral(" \u2013 ") +
                 Translated("TForm1", "Vergr\xC3\xB6\xC3\x9F" "erung %1\xC3\x97").arg(MagnificationText(ViewState.Magnification));
    if (title != windowTitle())
        setWindowTitle(title);
}

void TForm1::OpenPixelHistory()
{
    ShowToolWindow(historyWindow_);
    // A click records the pixel only; the next tick draws the frame, the cross and the table.
    surface_->OnClick = [this](QPoint pixel) { chosenPixel_ = pixel; };
}

void TForm1::ClosePixelHistory()
{
    surface_->OnClick = nullptr;
    chosenPixel_.reset();
}

void TForm1::ShowToolWindow(QDockWidget* window)
{
    // Sized against the form as it stands on the screen, which is known once it is shown.
    if (!firstShowDone_) {
        if (!pendingToolWindows_.contains(window))
            pendingToolWindows_.append(window);
        return;
    }
    // Beside the scene on the right, so that the groups keep their places from the client area's
    // top left and no tool stands over the bodies, the title or the captions; a second tool
    // shares the column below the first.
    if (!dockedTools_.contains(window)) {
        QDockWidget* beside = nullptr;
        for (QDockWidget* docked : dockedTools_)
            if (!docked->isFloating() && docked->isVisible() && dockWidgetArea(docked) == Qt::RightDockWidgetArea)
                beside = docked;
        dockedTools_.append(window);
        window->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        window->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        if (beside != nullptr) {
            splitDockWidget(beside, window, Qt::Vertical);
        } else {
            addDockWidget(Qt::RightDockWidgetArea, window);
        }
        // Floated out, a tool takes its own size, not the docked column's; docked again, the
        // column is fitted anew.
        connect(window, &QDockWidget::topLevelChanged, this, [this, window](bool floating) {
            if (floating)
                QTimer::singleShot(0, window, [window] { window->resize(window->sizeHint()); });
            else
                QTimer::singleShot(0, this, [this] { FitDocks(); });
        });
    }
    window->show();
    window->raise();
    FitDocks();
    // Once the layout has placed the new dock, which it does in the next pass of the event loop.
    QTimer::singleShot(0, this, [this] { FitDocks(); });
}

void TForm1::FitDocks()
{
    QList<QDockWidget*> column;
    int wished = 0;
    for (QDockWidget* docked : dockedTools_)
        if (!docked->isFloating() && docked->isVisible() && dockWidgetArea(docked) == Qt::RightDockWidgetArea) {
            column << docked;
            const auto* history = qobject_cast<TPixelHistoryWindow*>(docked);
            wished = std::max(wished, history != nullptr ? history->WishedSize().width() : docked->sizeHint().width());
        }
    if (column.isEmpty())
        return;
    // What the groups need of the client area: their right column's edge and its margin.
    // The groups keep their place where the form is wide enough; a narrow form gives the tools a
    // quarter of it all the same.
    const int docks = std::max(std::min(wished, width() - DescriptionOuterWidth), width() / 4);
    QList<int> widths(column.size(), std::max(docks, 1));
    resizeDocks(column, widths, Qt::Horizontal);
    if (column.size() > 1) {
        QList<int> heights(column.size(), std::max(1, height() / static_cast<int>(column.size())));
        resizeDocks(column, heights, Qt::Vertical);
    }
}

void TForm1::FormPaint(QObject* /*Sender*/)
{
    DrawFrame(nullptr);
}

void TForm1::Timer1Timer(QObject* /*Sender*/)
{
    AdvanceAngle(ViewState);
    FormPaint(this);
}

void TForm1::RadioGroup1Click(QObject* /*Sender*/)
{
    SelectMotion(ViewState, RadioGroup1->ItemIndex());
}

void TForm1::RadioGroup2Click(QObject* /*Sender*/)
{
    SelectProjection(ViewState, RadioGroup2->ItemIndex());
}

void TForm1::RadioGroup3Click(QObject* /*Sender*/)
{
    SelectViewpoint(ViewState, RadioGroup3->ItemIndex());
}

void TForm1::Ende1Click(QObject* /*Sender*/)
{
    close();
}

void TForm1::Fall1Click(QObject* Sender)
{
    if (const auto* example = qobject_cast<QAction*>(Sender); example != nullptr && example->data().isValid())
        ViewState.Fall = static_cast<std::uint8_t>(example->data().toInt());
    if (blendLab_ != nullptr)
        blendLab_->ShowExample(ViewState.Fall);
}

void TForm1::CheckBox1Click(QObject* /*Sender*/)
{
    ViewState.AxesOn = !ViewState.AxesOn;
    CheckBox1->setChecked(ViewState.AxesOn);
}

void TForm1::CheckBox2Click(QObject* /*Sender*/)
{
    ViewState.MotionOn = !ViewState.MotionOn;
}

// Both drop-downs start every choice of an example with the three values at 0.
void TForm1::Fall1bisClick(QObject* /*Sender*/)
{
    ResetValueFields();
}

void TForm1::Fall11bisClick(QObject* /*Sender*/)
{
    ResetValueFields();
}

void TForm1::ResetValueFields()
{
    Wert1->SetValue(0);
    Wert2->SetValue(0);
    Wert3->SetValue(0);
}

void TForm1::MakePresenterKeys()
{
    // Actions of the form in its own context: a text field that takes a key (a digit or a sign in
    // a spin edit, Ctrl+C of its selection) keeps it, since Qt asks the focused control first.
    const auto make = [this](const char* name, std::initializer_list<QKeySequence> keys, auto handler) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(QList<QKeySequence>(keys));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    FullScreenAction = make("FullScreenAction", {QKeySequence(Qt::Key_F11)}, [this] { ToggleFullScreen(); });
    ControlsAction = make("ControlsAction", {QKeySequence(Qt::Key_F9)}, [this] { SetControlsHidden(!controlsHidden_); });
    MenuBarAction = make("MenuBarAction", {QKeySequence(Qt::Key_F10)}, [this] { EnterMenuBar(); });
    MagnifyAction = make("MagnifyAction",
                         {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), QKeySequence(QKeySequence::ZoomIn)},
                         [this] { Magnify(1); });
    ShrinkAction = make("ShrinkAction",
                        {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), QKeySequence(QKeySequence::ZoomOut)},
                        [this] { Magnify(-1); });
    CopyCommandAction = make("CopyCommandAction", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, [this] { CopyCommand(); });
    SaveFrameAction = make("SaveFrameAction", {QKeySequence(Qt::CTRL | Qt::Key_S)}, [this] { AskAndSaveFrame(); });
    CopyFrameAction = make("CopyFrameAction", {QKeySequence(Qt::CTRL | Qt::Key_C)}, [this] { CopyFrame(); });

    // The wheel over the scene: the native window on X11 hears it before the form does.
    if (auto* surface = dynamic_cast<QObject*>(surface_))
        surface->installEventFilter(this);
    for (QWidget* bar : std::initializer_list<QWidget*>{MainMenu1, Fall1bis, Fall11bis})
        bar->installEventFilter(this);
}

void TForm1::SetControlsHidden(bool hidden)
{
    controlsHidden_ = hidden;
    for (QWidget* group : std::initializer_list<QWidget*>{RadioGroup1, RadioGroup2, Panel1, Panel2, RadioGroup3})
        group->setVisible(!hidden);
    // The keyboard stays with the form, not with a control that has gone.
    if (hidden && (QApplication::focusWidget() == nullptr || !QApplication::focusWidget()->isVisible()))
        setFocus();
    ShowStatusLine();
}

void TForm1::ToggleFullScreen()
{
    if (isFullScreen()) {
        setWindowState(stateBeforeFullScreen_);
    } else {
        stateBeforeFullScreen_ = windowState() & ~Qt::WindowFullScreen;
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
    ShowStatusLine();
}

void TForm1::ShowStatusLine()
{
    // Where the groups are hidden, or the screen is the scene's alone, the line says what they
    // would; otherwise no line takes the scene's space, as the description has it.
    const bool shown = controlsHidden_ || (windowState() & Qt::WindowFullScreen);
    if (!shown && statusLine_ == nullptr)
        return;
    if (statusLine_ == nullptr) {
        statusLine_ = new QLabel;
        statusLine_->setObjectName(QStringLiteral("StatusLine"));
        statusBar()->setObjectName(QStringLiteral("StatusBar"));
        statusBar()->addWidget(statusLine_, 1);
    }
    statusBar()->setVisible(shown);
    if (lastFrame_)
        statusLine_->setText(StatusText(*lastFrame_));
}

void TForm1::Magnify(int steps)
{
    ViewState.Magnification = SteppedMagnification(ViewState.Magnification, steps);
    ShowTitle();
}

bool TForm1::TakeWheel(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    // A wheel turns in notches of 120 eighths of a degree; a touchpad in smaller parts, summed.
    wheelDelta_ += event->angleDelta().y();
    const int steps = wheelDelta_ / 120;
    wheelDelta_ -= steps * 120;
    if (steps != 0)
        Magnify(steps);
    event->accept();
    return true;
}

void TForm1::wheelEvent(QWheelEvent* event)
{
    if (!TakeWheel(event))
        QMainWindow::wheelEvent(event);
}

void TForm1::EnterMenuBar()
{
    // As F10 does on the desktops of this platform: the first drop-down opens, which starts its
    // handler as any opening does; the arrows move along the bar and the access keys choose.
    const QList<QAction*> bar = MainMenu1->actions();
    if (!bar.isEmpty())
        MainMenu1->setActiveAction(bar.constFirst());
}

QChar TForm1::AccessKey(const QString& caption)
{
    const qsizetype example = caption.indexOf(QLatin1String("9."));
    if (example >= 0 && example + 2 < caption.size() && caption.at(example + 2).isDigit())
        return caption.at(example + 2);
    for (const QChar character : caption)
        if (character.isLetterOrNumber())
            return character.toUpper();
    return {};
}

bool TForm1::TakeAccessKey(QWidget* bar, QKeyEvent* key)
{
    if (key->text().size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QChar typed = key->text().at(0).toUpper();
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || !action->isEnabled() || AccessKey(action->text()) != typed)
            continue;
        if (auto* menuBar = qobject_cast<QMenuBar*>(bar)) {
            if (action->menu() != nullptr)
                menuBar->setActiveAction(action);
            else
                action->trigger();
            return true;
        }
        // In a drop-down the item is chosen as Return chooses it, which closes the menus first.
        auto* menu = qobject_cast<QMenu*>(bar);
        menu->setActiveAction(action);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
        return true;
    }
    // A key that no item of an open drop-down has opens the bar's item that has it, as moving
    // along the bar would.
    if (bar != MainMenu1)
        return TakeAccessKey(MainMenu1, key);
    return false;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == dynamic_cast<QObject*>(surface_))
        return TakeWheel(static_cast<QWheelEvent*>(event));
    if (event->type() == QEvent::KeyPress && (watched == MainMenu1 || qobject_cast<QMenu*>(watched) != nullptr))
        return TakeAccessKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

QImage TForm1::ToolPicture(const TShownFrame& frame)
{
    // The tool's own size rule: the picture is the size times the scale, rounded.
    const int width = static_cast<int>(std::lround(frame.Size.width() * frame.Scale));
    const int height = static_cast<int>(std::lround(frame.Size.height() * frame.Scale));
    QImage picture;
    try {
        TViewState discarded;
        TOffscreenRenderer renderer(width, height, discarded, frame.Scale);
        TViewState state = frame.State;
        picture = renderer.Render(state, frame.Spins, true, frame.Blend);
    } catch (const OffscreenError&) {
        picture = QImage();
    }
    TOffscreenRenderer::ReleaseCurrent();
    return picture;
}

QString TForm1::CopyCommand()
{
    if (!lastFrame_)
        return {};
    const QString command = SnapshotCommand(*lastFrame_, InstalledLanguage(), Translated("TForm1", "bild.png"));
    QGuiApplication::clipboard()->setText(command);
    if (statusLine_ != nullptr && statusBar()->isVisible())
        statusBar()->showMessage(Translated("TForm1", "Der Befehl f\xC3\xBCr morventa-snapshot ist in der Zwischenablage."), 4000);
    return command;
}

bool TForm1::CopyFrame()
{
    if (!lastFrame_)
        return false;
    const QImage picture = ToolPicture(*lastFrame_);
    if (picture.isNull())
        return false;
    QGuiApplication::clipboard()->setImage(picture);
    return true;
}

bool TForm1::SaveFrame(const TShownFrame& frame, const QString& path, QString& problem)
{
    const QImage picture = ToolPicture(frame);
    try {
        if (picture.isNull())
            throw OutputError(Translated("Errors", "kein Bild: der Offscreen-Kontext fehlt"));
        TOutputFile file(path);
        file.Commit(PngBytes(picture));
    } catch (const OutputError& failure) {
        problem = QString::fromStdString(failure.what());
        return false;
    }
    return true;
}

void TForm1::AskAndSaveFrame()
{
    if (!lastFrame_)
        return;
    // The frame of the moment the key was pressed, whatever the timer draws while the dialog waits.
    const TShownFrame kept = *lastFrame_;
    QFileDialog dialog(this, Translated("TForm1", "Bild speichern"));
    dialog.setObjectName(QStringLiteral("SaveFrameDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog, in the program's language on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(Translated("TForm1", "PNG-Bilder (*.png)"));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(Translated("TForm1", "bild.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString problem;
    if (!SaveFrame(kept, dialog.selectedFiles().constFirst(), problem))
        ShowErrorBox(problem);
}
