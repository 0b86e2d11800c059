// Stateless OpenGL drawing operations: coordinate axes and bitmap-font text.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace GLTools {

// Raised when no font face at all can be found or loaded for MakeFontLists.
class FontError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Draws the positive x (red), y (green) and z (blue) axes from the origin, unlit.
// Expects a current context outside glBegin/glEnd; leaves line stippling off, the current colour
// blue, and line width and lighting as they were.
void DrawAxes(GLfloat XLength, GLfloat YLength, GLfloat ZLength, GLfloat LineWidth);

// Fills the 256 reserved display lists ListBase + 0..255 with the bitmap glyphs of FaceName at a
// character height of Size pixels, one list per Windows-1252 code, each advancing the raster
// position. Expects the context that will draw the text to be current; leaves the pixel-store
// state as it was. Throws FontError when no face can be found or loaded.
void MakeFontLists(GLuint ListBase, const char* FaceName, std::int32_t Size);

// Draws Text (NUL-terminated Windows-1252 bytes, null counts as empty) with the font lists at
// ListBase from the raster position (X, Y), unlit and unblended in the current colour.
// Leaves blending and lighting as they were, the list base at ListBase and the raster position
// after the last glyph.
void PrintText(GLuint ListBase, const char* Text, double X, double Y);

// The Unicode code point that Windows-1252 assigns to a byte; undefined bytes map to themselves.
char32_t Windows1252ToUnicode(unsigned char code);

// The font file that fontconfig picks for a face name, and the family it belongs to.
struct FontMatch
{
    std::string File;
    int Index = 0;
    std::string Family;
};
FontMatch FindFont(const char* FaceName);

} // namespace GLTools
