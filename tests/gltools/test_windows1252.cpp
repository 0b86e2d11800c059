// The byte-to-character table behind the glyph lists.
#include "GLTools.h"

#include <gtest/gtest.h>

TEST(Windows1252, MapsTheBytesTheCaptionsUse)
{
    EXPECT_EQ(GLTools::Windows1252ToUnicode(0xFC), U'\u00FC');  // ü
    EXPECT_EQ(GLTools::Windows1252ToUnicode('A'), U'A');
    EXPECT_EQ(GLTools::Windows1252ToUnicode(0x80), U'\u20AC');  // €
    EXPECT_EQ(GLTools::Windows1252ToUnicode(0x9F), U'\u0178');  // Ÿ
    EXPECT_EQ(GLTools::Windows1252ToUnicode(0x81), U'\u0081');  // undefined in the code page
    EXPECT_EQ(GLTools::Windows1252ToUnicode(0x01), U'\u0001');
}

// The way back, by which a translated scene text becomes glyph-list bytes or is refused.
TEST(Windows1252, TextsBecomeTheirBytesOrNothing)
{
    EXPECT_EQ(GLTools::Windows1252Bytes(U"W\u00fcrfel"), std::optional<std::string>("W\xFCrfel"));
    EXPECT_EQ(GLTools::Windows1252Bytes(U"\u20ac \u0178"), std::optional<std::string>("\x80 \x9F"));
    EXPECT_EQ(GLTools::Windows1252Bytes(U""), std::optional<std::string>(""));
    EXPECT_EQ(GLTools::Windows1252Bytes(U"\u03b1 = 0.5"), std::nullopt) << "Greek alpha is not in Windows-1252";
    EXPECT_EQ(GLTools::Windows1252Bytes(U"\u2192"), std::nullopt) << "an arrow is not";
    EXPECT_EQ(GLTools::Windows1252Bytes(U"\u0081"), std::nullopt) << "0x81 is unassigned, not U+0081";
}
