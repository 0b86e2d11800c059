// The blend lab: the controls of the blend set-up, from the tables of its words.
#include "BlendLabWindow.h"

#include "Language.h"
#include "PixelHistoryWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString Lab(const char* text)
{
    return Translated("BlendLab", text);
}

// A box as wide as the dock gives it, not as its longest item: the list that opens shows every
// item whole.
void FitToDock(QComboBox* box)
{
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 2 * box->view()->frameWidth());
}

// A choice as the lab lists it: its name in the language and its word, as the tool takes it.
QComboBox* ChoiceBox(std::span<const TChoice> choices, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (const TChoice& choice : choices)
        box->addItem(ChoiceTextWithWord(choice), choice.Code);
    FitToDock(box);
    return box;
}

int CodeIn(const QComboBox* box)
{
    return box->currentData().toInt();
}

void ShowCode(QComboBox* box, int code)
{
    box->setCurrentIndex(std::max(0, box->findData(code)));
}

} // namespace

TBlendLabWindow::TBlendLabWindow(QWidget* owner, TBlendSetup& setup)
    : QDockWidget(Lab("Mischlabor"), owner), setup_(setup)
{
    // The desktop's own font and size, as the pixel history has it: not the form's 19 pixels,
    // with which the lab's longest lines would not fit beside the scene.
    QFont systemFont = QApplication::font();
    systemFont.setResolveMask(QFont::AllPropertiesResolved);
    setFont(systemFont);
    setObjectName(QStringLiteral("Mischlabor"));
    auto* form = new QFormLayout;
    // In a narrow dock a field goes under its caption rather than past the edge.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    const auto addRow = [&](const char* label, QWidget* control) {
        auto* caption = new QLabel(Lab(label), this);
        caption->setBuddy(control);
        control->setAccessibleName(caption->text().remove('&'));
        form->addRow(caption, control);
    };
    Example = ChoiceBox(ExampleChoices, this);
    // "none" has no text of its own in the menus: the lab names it by its label.
    Example->setItemText(0, ChoiceLabel(ExampleChoices[0]));
    addRow(QT_TRANSLATE_NOOP("BlendLab", "Beispi&el"), Example);
    SourceColour = ChoiceBox(BlendFactorChoices, this);
    DestinationColour = ChoiceBox(BlendFactorChoices, this);
    SourceAlpha = ChoiceBox(BlendFactorChoices, this);
    DestinationAlpha = ChoiceBox(BlendFactorChoices, this);
    for (QComboBox* box : {SourceAlpha, DestinationAlpha})
        box->insertItem(0, Lab("wie die Farbe"), AsTheColour);
    Equation = ChoiceBox(BlendEquationChoices, this);
    EquationAlpha = ChoiceBox(BlendEquationChoices, this);
    addRow(QT_TRANSLATE_NOOP("BlendLab", "&Quellfaktor der Farbe"), SourceColour);
    addRow(QT_TRANSLATE_NOOP("BlendLab", "&Zielfaktor der Farbe"), DestinationColour);
    addRow(QT_TRANSLATE_NOOP("BlendLab", "Quellfaktor des &Alphas"), SourceAlpha);
    addRow(QT_TRANSLATE_NOOP("BlendLab", "Zielfaktor des A&lphas"), DestinationAlpha);
    // What the destination-alpha factors read here, where the student picks them.
    DestinationAlphaNote = new QLabel(
        Lab("Das Ziel-Alpha ist hier \xC3\xBC" "berall 1, denn weder das Fenster noch die Bilder haben einen Alphakanal: "
            "dst-alpha wirkt wie one, one-minus-dst-alpha wie zero, und src-alpha-saturate gibt der Farbe 0."),
        this);
    DestinationAlphaNote->setWordWrap(true);
    form->addRow(DestinationAlphaNote);
    addRow(QT_TRANSLATE_NOOP("BlendLab", "&Gleichung der Farbe"), Equation);
    addRow(QT_TRANSLATE_NOOP("BlendLab", "Gleichung des Alp&has"), EquationAlpha);
    // The frame keeps alpha at 1 so that the picture stays opaque; what the alpha's factors and
    // equation compute is thrown away, and a student trying them should know why nothing moves.
    AlphaKeptNote = new QLabel(Lab("Kein Bild beh\xC3\xA4lt ein Alpha: die Faktoren und die Gleichung des Alphas "
                                   "\xC3\xA4ndern am Bild nichts."),
                               this);
    AlphaKeptNote->setWordWrap(true);
    form->addRow(AlphaKeptNote);

    auto* constantRow = new QWidget(this);
    auto* constantLayout = new QHBoxLayout(constantRow);
    constantLayout->setContentsMargins(0, 0, 0, 0);
    const char* const channels[4] = {QT_TRANSLATE_NOOP("BlendLab", "Konstante Farbe, Rot"),
                                     QT_TRANSLATE_NOOP("BlendLab", "Konstante Farbe, Gr\xC3\xBCn"),
                                     QT_TRANSLATE_NOOP("BlendLab", "Konstante Farbe, Blau"),
                                     QT_TRANSLATE_NOOP("BlendLab", "Konstante Farbe, Alpha")};
    for (int channel = 0; channel < 4; ++channel) {
        Constant[channel] = new QDoubleSpinBox(constantRow);
        Constant[channel]->setRange(0.0, 1.0);
        Constant[channel]->setSingleStep(0.05);
        Constant[channel]->setDecimals(2);
        // Numbers as the rest of the program writes them: "0,50" in German.
        Constant[channel]->setLocale(LanguageLocale());
        Constant[channel]->setAccessibleName(Lab(channels[channel]));
        Constant[channel]->setToolTip(Lab(channels[channel]));
        constantLayout->addWidget(Constant[channel]);
    }
    auto* constantCaption = new QLabel(Lab("&Konstante Farbe (R, G, B, A)"), this);
    constantCaption->setBuddy(Constant[0]);
    form->addRow(constantCaption, constantRow);

    Premultiplied = new QCheckBox(Lab("&Vormultipliertes Alpha (one, one-minus-src-alpha)"), this);
    DepthWrite = new QCheckBox(Lab("Transparente Schritte schreiben die &Tiefe"), this);
    Order = ChoiceBox(OrderChoices, this);
    Srgb = new QCheckBox(Lab("In linearem Licht mischen (&sRGB)"), this);
    form->addRow(Premultiplied);
    form->addRow(DepthWrite);
    addRow(QT_TRANSLATE_NOOP("BlendLab", "&Reihenfolge der transparenten Teile"), Order);
    // The methods that the window can draw at its frame rate: all but the exact answer, which
    // replays the whole frame's history. Weighted blending once for each of its two equations.
    Method = new QComboBox(this);
    for (const TChoice& choice : OitChoices) {
        const auto method = static_cast<TOitMethod>(choice.Code);
        if (method == TOitMethod::Sorted || method == TOitMethod::Exact)
            continue;
        if (method == TOitMethod::Weighted) {
            for (const int equation : WeightEquations)
                Method->addItem(Lab("%1, Gleichung %2").arg(ChoiceTextWithWord(choice)).arg(equation), choice.Code * 100 + equation);
            continue;
        }
        Method->addItem(ChoiceTextWithWord(choice), choice.Code * 100);
    }
    FitToDock(Method);
    MethodNumber = new QSpinBox(this);
    MethodNumber->setRange(1, MaximumPeelPasses);
    MethodNumber->setValue(4);
    addRow(QT_TRANSLATE_NOOP("BlendLab", "Transparenz-&Methode"), Method);
    addRow(QT_TRANSLATE_NOOP("BlendLab", "&Durchg\xC3\xA4nge oder Fragmente je Pixel"), MethodNumber);
    MethodNote = new QLabel(Lab("Die Methoden mischen wie die Beispiele (src-alpha, one-minus-src-alpha, add, ohne sRGB); "
                                "bei einer anderen Mischung gilt \u201ewie gezeichnet\u201c."),
                            this);
    MethodNote->setWordWrap(true);
    form->addRow(MethodNote);
    form->addRow(Srgb);
    SrgbNote = new QLabel(Lab("Die Farben der Szene sind sRGB-Werte, wie gespeichert; gemischt wird in linearem Licht."), this);
    SrgbNote->setWordWrap(true);
    form->addRow(SrgbNote);
    ProgramFailure = new QLabel(this);
    ProgramFailure->setObjectName(QStringLiteral("ProgramFailure"));
    ProgramFailure->setWordWrap(true);
    ProgramFailure->setStyleSheet(QStringLiteral("color: #b00000"));
    ProgramFailure->hide();
    form->addRow(ProgramFailure);
    auto* reset = new QPushButton(Lab("Wie in den &Beispielen"), this);
    form->addRow(reset);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(form);
    layout->addStretch();
    setWidget(ScrollingInside(content));

    connect(MethodNumber, &QSpinBox::valueChanged, this, &TBlendLabWindow::ReadControls);
    for (QComboBox* box : {SourceColour, DestinationColour, SourceAlpha, DestinationAlpha, Equation, EquationAlpha, Order, Method})
        connect(box, &QComboBox::currentIndexChanged, this, &TBlendLabWindow::ReadControls);
    for (QDoubleSpinBox* spin : Constant)
        connect(spin, &QDoubleSpinBox::valueChanged, this, &TBlendLabWindow::ReadControls);
    for (QCheckBox* check : {Premultiplied, DepthWrite, Srgb})
        connect(check, &QCheckBox::toggled, this, &TBlendLabWindow::ReadControls);
    connect(Example, &QComboBox::currentIndexChanged, this, [this] {
        if (!showing_)
            emit ExampleChosen(CodeIn(Example));
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        setup_ = TBlendSetup{};
        choices_ = TLabChoices{};
        ShowSetup();
    });
    ShowSetup();
}

void TBlendLabWindow::ShowProgramFailure(const QString& line)
{
    if (line == ProgramFailure->text())
        return;
    ProgramFailure->setText(line);
    ProgramFailure->setVisible(!line.isEmpty());
    // The window grows to hold the line where it is too low for it, as wrapped at its width.
    if (!line.isEmpty() && layout() != nullptr && layout()->hasHeightForWidth()) {
        const int needed = layout()->totalHeightForWidth(width());
        if (needed > height())
            resize(width(), needed);
    }
}

void TBlendLabWindow::ShowSetup()
{
    showing_ = true;
    // A set-up changed elsewhere brings its own choices; the lab's own keeps the student's.
    choices_ = ChoicesFor(setup_, choices_);
    ShowCode(SourceColour, setup_.Colour.Source);
    ShowCode(DestinationColour, setup_.Colour.Destination);
    ShowCode(SourceAlpha, choices_.SourceAlpha);
    ShowCode(DestinationAlpha, choices_.DestinationAlpha);
    ShowCode(Equation, setup_.Equation);
    ShowCode(EquationAlpha, setup_.EquationAlpha);
    // A box is written only when its number differs: writing the same number anew while the
    // student types would turn "0,2" into "0,20" under the cursor and refuse the next digit.
    for (int channel = 0; channel < 4; ++channel)
        if (static_cast<float>(Constant[channel]->value()) != setup_.Constant[channel])
            Constant[channel]->setValue(setup_.Constant[channel]);
    Premultiplied->setChecked(setup_.Premultiplied);
    // Premultiplied colours have their factors; the colour's own choice waits until it is off.
    SourceColour->setEnabled(!setup_.Premultiplied);
    DestinationColour->setEnabled(!setup_.Premultiplied);
    DepthWrite->setChecked(setup_.DepthWrite);
    // A method orders the transparent fragments itself, as the tool's --oit says the order too:
    // the order waits, with the student's choice, until the method is "drawn" again.
    const bool ordered = setup_.Oit.Method == TOitMethod::Drawn;
    if (ordered)
        ShowCode(Order, setup_.Sorted ? 1 : 0);
    Order->setEnabled(ordered);
    Srgb->setChecked(setup_.Srgb);
    const int method = static_cast<int>(setup_.Oit.Method) * 100 + (setup_.Oit.Method == TOitMethod::Weighted ? setup_.Oit.Number : 0);
    ShowCode(Method, method);
    if (setup_.Oit.InPasses() && setup_.Oit.Method != TOitMethod::Weighted)
        MethodNumber->setValue(setup_.Oit.Number);
    MethodNumber->setEnabled(setup_.Oit.InPasses() && setup_.Oit.Method != TOitMethod::Weighted);
    showing_ = false;
    emit SetupShown();
}

void TBlendLabWindow::ShowExample(int code)
{
    const bool wasShowing = showing_;
    showing_ = true;
    ShowCode(Example, code);
    showing_ = wasShowing;
}

void TBlendLabWindow::ReadControls()
{
    if (showing_)
        return;
    // While premultiplied colours bring their factors, the colour's boxes show those and are off:
    // the student's own factors are read only from boxes that hold them.
    if (SourceColour->isEnabled())
        choices_.Colour = {CodeIn(SourceColour), CodeIn(DestinationColour)};
    choices_.SourceAlpha = CodeIn(SourceAlpha);
    choices_.DestinationAlpha = CodeIn(DestinationAlpha);
    setup_.Premultiplied = Premultiplied->isChecked();
    ApplyChoices(choices_, setup_);
    setup_.Equation = CodeIn(Equation);
    setup_.EquationAlpha = CodeIn(EquationAlpha);
    for (int channel = 0; channel < 4; ++channel)
        setup_.Constant[channel] = static_cast<float>(Constant[channel]->value());
    setup_.DepthWrite = DepthWrite->isChecked();
    setup_.Srgb = Srgb->isChecked();
    const int method = CodeIn(Method);
    setup_.Oit.Method = static_cast<TOitMethod>(method / 100);
    setup_.Oit.Number = setup_.Oit.Method == TOitMethod::Weighted ? method % 100
                        : setup_.Oit.InPasses()                   ? MethodNumber->value()
                                                                   : 0;
    setup_.Sorted = setup_.Oit.Method == TOitMethod::Drawn && CodeIn(Order) != 0;
    ShowSetup();
}

void TBlendLabWindow::closeEvent(QCloseEvent* event)
{
    QDockWidget::closeEvent(event);
    emit Closed();
}
