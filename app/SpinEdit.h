// An integer field with arrow buttons that takes any 32-bit integer and reads other text as 0.
#pragma once

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QString>

#include "SpinText.h"

#include <cstdint>
#include <limits>
#include <optional>

class TSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
    // Read by assistive technology through Qt's value interface; a value written there is what
    // typing its digits would give. The limits are the 32-bit range that a value can take.
    Q_PROPERTY(int value READ Value WRITE SetValue USER true)
    Q_PROPERTY(int minimum READ Minimum CONSTANT)
    Q_PROPERTY(int maximum READ Maximum CONSTANT)
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The text as an integer; text that is no integer reads as the lower limit 0.
    std::int32_t Value() const;
    // Writes the decimal text of the value.
    void SetValue(std::int32_t value);
    static std::int32_t Minimum() { return std::numeric_limits<std::int32_t>::min(); }
    static std::int32_t Maximum() { return std::numeric_limits<std::int32_t>::max(); }

    // The text field, for typing and for tests.
    QLineEdit* Editor() const { return lineEdit(); }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
};
