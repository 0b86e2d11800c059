// Stateless OpenGL drawing operations: coordinate axes, bitmap-font text, and the pixel-store state
// of one transfer between GL and client memory.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace GLTools {

// Raised when no font face at all can be found or loaded for MakeFontLists. Its message is German;
// Format (with %1, %2 for the arguments) is the source text a translation is looked up by.
class FontError : public std::runtime_error
{
public:
    FontError(const char* format, std::vector<std::string> arguments = {});
    const char* Format() const { return format_; }
    const std::vector<std::string>& Arguments() const { return arguments_; }

private:
    const char* format_;
    std::vector<std::string> arguments_;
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

// One glyph as its display list draws it with glBitmap: width and height in pixels, the origin
// (xorig, yorig) and the raster position's advance, and the rows bottom-up, (width + 7) / 8 bytes
// each, the most significant bit first.
struct TGlyph
{
    int Width = 0;
    int Height = 0;
    float XOrig = 0.0F;
    float YOrig = 0.0F;
    float XMove = 0.0F;
    bool Loaded = false;  // false: the list is empty, the glyph draws and advances nothing
    std::vector<GLubyte> Bits;
};
// The 256 glyphs that MakeFontLists compiles for FaceName at Size pixels, one per Windows-1252
// code; needs no GL. Throws FontError as MakeFontLists does.
std::vector<TGlyph> FontGlyphs(const char* FaceName, std::int32_t Size);

// Draws Text (NUL-terminated Windows-1252 bytes, null counts as empty) with the font lists at
// ListBase from the raster position (X, Y), unlit and unblended in the current colour.
// Leaves blending and lighting as they were, the list base at ListBase and the raster position
// after the last glyph.
void PrintText(GLuint ListBase, const char* Text, double X, double Y);

// The pixel-store state that a client buffer of rows assumes, for the lifetime of this object: rows
// aligned to Alignment bytes and RowLength pixels apart (0: as wide as the transfer), no skips, byte
// swaps or flipped rows, and no buffer object bound, so that the pointer is client memory. GL's
// defaults (alignment 4) pad rows of one- and three-byte pixels; state an earlier caller left
// (a row length, GL_MESA_pack_invert) would put rows elsewhere. Expects a current context; the
// destructor restores the caller's pixel-store state, the other direction's is never touched.
class TPixelTransfer
{
public:
    enum class TDirection { Pack, Unpack };  // Pack: GL to memory (glReadPixels); Unpack: memory to GL
    TPixelTransfer(TDirection direction, GLint Alignment, GLint RowLength = 0);
    ~TPixelTransfer();
    TPixelTransfer(const TPixelTransfer&) = delete;
    TPixelTransfer& operator=(const TPixelTransfer&) = delete;
};

// The Unicode code point that Windows-1252 assigns to a byte; undefined bytes map to themselves.
char32_t Windows1252ToUnicode(unsigned char code);
// The Windows-1252 byte of a code point, or -1 where Windows-1252 has none.
int UnicodeToWindows1252(char32_t code);
// A text as the Windows-1252 bytes of the glyph lists, or nothing when it holds a character
// outside Windows-1252.
std::optional<std::string> Windows1252Bytes(std::u32string_view text);

// The font file that fontconfig picks for a face name, and the family it belongs to.
struct FontMatch
{
    std::string File;
    int Index = 0;
    std::string Family;
};
FontMatch FindFont(const char* FaceName);

// A program of one fragment shader beside the fixed-function vertex stage: its name, 0 where the
// driver refuses to compile or link it, and then the driver's log of the refusal.
struct TFragmentProgram
{
    GLuint Program = 0;
    std::string Log;
};
// Expects a current context; leaves the program unbound.
TFragmentProgram MakeFragmentProgram(const char* source);

} // namespace GLTools
