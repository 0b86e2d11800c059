// The window "Mischlabor": a control for each part of the blend set-up that the form draws with.
#pragma once

#include "BlendSetup.h"
#include "LabChoices.h"

#include <QDockWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

class TBlendLabWindow : public QDockWidget
{
    Q_OBJECT
public:
    // A tool of its owner, docked beside the scene or floating, ended with it. Its handlers change the
    // set-up and nothing else; whoever draws reads it at the next frame.
    TBlendLabWindow(QWidget* owner, TBlendSetup& setup);

    // The controls show the set-up as it is now, and the student's choices that make it.
    void ShowSetup();
    // The example box shows the example of that code without announcing it.
    void ShowExample(int code);
    // Shows the frame's line of a refused program, or hides it when the line is empty.
    void ShowProgramFailure(const QString& line);
    const TLabChoices& Choices() const { return choices_; }

    // The example the form draws, the planes among them, which the form's menus do not offer.
    QComboBox* Example = nullptr;
    QComboBox* SourceColour = nullptr;
    QComboBox* DestinationColour = nullptr;
    QComboBox* SourceAlpha = nullptr;       // first item: as the colour
    QComboBox* DestinationAlpha = nullptr;  // first item: as the colour
    QComboBox* Equation = nullptr;
    QComboBox* EquationAlpha = nullptr;
    QDoubleSpinBox* Constant[4] = {};
    QCheckBox* Premultiplied = nullptr;
    QCheckBox* DepthWrite = nullptr;
    QComboBox* Order = nullptr;
    // The transparency method and its number: passes for peeling, the budget for lists.
    QComboBox* Method = nullptr;
    QSpinBox* MethodNumber = nullptr;
    QLabel* MethodNote = nullptr;
    QCheckBox* Srgb = nullptr;
    QLabel* DestinationAlphaNote = nullptr;
    // Beside the alpha's equation: the alpha that the three alpha controls compute is not kept.
    QLabel* AlphaKeptNote = nullptr;
    // Beside the sRGB switch: what it means, in the sentence that the usage and the manuals use.
    QLabel* SrgbNote = nullptr;
    // Hidden while the frame draws as the set-up asks; else the one line that says which program
    // of the method (or of sRGB) the driver refused, and its first log line.
    QLabel* ProgramFailure = nullptr;

signals:
    void Closed();
    // The controls show the set-up anew, changed or not.
    void SetupShown();
    // The student chose the example of that code (Fall).
    void ExampleChosen(int code);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadControls();

    TBlendSetup& setup_;
    TLabChoices choices_;  // what the student chose, also where it does not apply for now
    bool showing_ = false;  // while the controls are set from the set-up, their signals change nothing
};
