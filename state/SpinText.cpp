// The text of a spin edit read as a 32-bit integer: the window reads its fields so, and the
// snapshot tool its values.
#include "SpinText.h"

#include "NumberText.h"

#include <limits>

std::optional<std::int32_t> ParseSpinText(const QString& text)
{
    const auto value = ReadWholeNumber(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

bool IsSpinCharacter(QChar character)
{
    const char16_t code = character.unicode();
    return (code >= u'0' && code <= u'9') || code == u'+' || code == u'-' || code == u'.' || code == u',';
}
