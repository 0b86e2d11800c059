// The text of a spin edit read as a 32-bit integer: the window reads its fields so, and the
// snapshot tool its values.
#include "SpinText.h"

#include <limits>

std::optional<std::int32_t> ParseSpinText(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    // toLongLong also takes blanks around the digits; a spin edit takes only sign and digits.
    if (!ok || text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool IsSpinCharacter(QChar character)
{
    const char16_t code = character.unicode();
    return (code >= u'0' && code <= u'9') || code == u'+' || code == u'-' || code == u'.' || code == u',';
}
