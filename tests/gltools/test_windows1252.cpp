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
