// Reading a spin edit's text as a 32-bit integer, without any widget.
#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

// The text read as a decimal 32-bit integer, or nothing when it is not one.
std::optional<std::int32_t> ParseSpinText(const QString& text);
// Whether a character may be typed: digits, signs and the decimal separators "." and ",".
bool IsSpinCharacter(QChar character);
