// The one reading of a number that every option of both programs takes.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A whole number: an optional sign and ASCII digits, nothing around them; nothing when the text is
// not one or lies beyond 64 bits.
std::optional<std::int64_t> ReadWholeNumber(const QString& text);
// A decimal: a whole number, or one with a fraction after a point or a German decimal comma
// ("1.5", "1,5", ",5", "2."); no blanks, no exponent, no "inf" or "nan". In a list whose parts a
// comma separates, each part takes the point.
std::optional<double> ReadDecimal(const QString& text);
