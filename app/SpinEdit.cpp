// The spin edit: free text of allowed characters, read as an integer whenever it is needed.
#include "SpinEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <limits>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    lineEdit()->setText(QStringLiteral("0"));
}

std::int32_t TSpinEdit::Value() const
{
    // The text is the only state: each call parses it afresh, so no stored number can fall out of
    // step with the field.
    return ParseSpinText(lineEdit()->text()).value_or(0);
}

void TSpinEdit::SetValue(std::int32_t value)
{
    lineEdit()->setText(QString::number(value));
    update();
}

void TSpinEdit::stepBy(int steps)
{
    // The sum is taken in 64 bits because a step past the limit would overflow 32: 2147483647 + 1
    // gives 2147483648, which the clamp brings back to 2147483647.
    const auto next = static_cast<std::int64_t>(Value()) + steps;
    const std::int64_t clamped = std::clamp<std::int64_t>(next, std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max());
    SetValue(static_cast<std::int32_t>(clamped));
}

QValidator::State TSpinEdit::validate(QString& input, int& /*pos*/) const
{
    // Checks characters, not their order, so an empty field passes too; Value turns whatever does
    // not parse into 0.
    return std::all_of(input.cbegin(), input.cend(), IsSpinCharacter) ? QValidator::Acceptable
                                                                      : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    // At 2147483647 only the down arrow stays enabled.
    const std::int32_t value = Value();
    StepEnabled enabled = StepNone;
    if (value < std::numeric_limits<std::int32_t>::max())
        enabled |= StepUpEnabled;
    if (value > std::numeric_limits<std::int32_t>::min())
        enabled |= StepDownEnabled;
    return enabled;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QApplication::beep();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Arrow keys carry no text and Backspace carries a control character; both must reach the base
    // class, or editing would stop working.
    const bool isControl = typed.isEmpty() || typed.front().category() == QChar::Other_Control;
    if (!isControl && !std::all_of(typed.cbegin(), typed.cend(), IsSpinCharacter)) {
        QApplication::beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}
