// Coordinate axes and bitmap glyph lists built with fontconfig and FreeType.
// glBindBuffer is OpenGL 1.5, declared only on request, before any GL header.
#define GL_GLEXT_PROTOTYPES
#include "GLTools.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace GLTools {

namespace {
// Scans the format once and replaces each %1 to %9 that has an argument. A placeholder without one
// stays as text: with a single argument, "%2" gives number 1, which is not below size 1, so its
// characters are copied unchanged. Inserted arguments are not scanned again, so a percent sign in
// a file name is harmless.
std::string Substituted(const char* format, const std::vector<std::string>& arguments)
{
    std::string text;
    for (const char* at = format; *at != '\0'; ++at) {
        // Reading at[1] stays inside the string, because at[0] is not the terminator here.
        const std::size_t number = at[0] == '%' && at[1] >= '1' && at[1] <= '9' ? static_cast<std::size_t>(at[1] - '1') : arguments.size();
        if (number < arguments.size()) {
            text += arguments[number];
            ++at;
        } else {
            text += *at;
        }
    }
    return text;
}
} // namespace

// The base class is initialised first, so the message is built before the arguments are moved into
// the member. Only the pointer to the format is kept, so the format must outlive the exception, as
// a string literal does.
FontError::FontError(const char* format, std::vector<std::string> arguments)
    : std::runtime_error(Substituted(format, arguments)), format_(format), arguments_(std::move(arguments))
{
}

void DrawAxes(GLfloat XLength, GLfloat YLength, GLfloat ZLength, GLfloat LineWidth)
{
    glDisable(GL_LINE_STIPPLE);
    GLfloat previousWidth = 1.0F;
    glGetFloatv(GL_LINE_WIDTH, &previousWidth);
    glLineWidth(LineWidth);
    // With lighting on, glColor would not set the line colours directly, so it is switched off
    // around the drawing and back on only if it was on before.
    const bool lightingWasOn = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    if (lightingWasOn)
        glDisable(GL_LIGHTING);

    glBegin(GL_LINES);
    glColor3f(1.0F, 0.0F, 0.0F);
    glVertex3f(0.0F, 0.0F, 0.0F);
    glVertex3f(XLength, 0.0F, 0.0F);
    glColor3f(0.0F, 1.0F, 0.0F);
    glVertex3f(0.0F, 0.0F, 0.0F);
    glVertex3f(0.0F, YLength, 0.0F);
    glColor3f(0.0F, 0.0F, 1.0F);
    glVertex3f(0.0F, 0.0F, 0.0F);
    glVertex3f(0.0F, 0.0F, ZLength);
    glEnd();

    if (lightingWasOn)
        glEnable(GL_LIGHTING);
    glLineWidth(previousWidth);
}

char32_t Windows1252ToUnicode(unsigned char code)
{
    // Bytes 0x80..0x9F are the only ones where Windows-1252 differs from Latin-1.
    static constexpr std::array<char32_t, 32> high = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // The table starts at 0x80, so 0x85 reads entry 5, U+2026. The five bytes without a character
    // (0x81, 0x8D, 0x8F, 0x90, 0x9D) hold their own value.
    if (code >= 0x80 && code <= 0x9F)
        return high[code - 0x80];
    return code;
}

// Inverts Windows1252ToUnicode by trying every byte, so both directions share one table: U+20AC is
// found at byte 128.
int UnicodeToWindows1252(char32_t code)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t assigned = Windows1252ToUnicode(static_cast<unsigned char>(byte));
        // A byte from 0x80 to 0x9F that maps to itself is unassigned. Skipping it makes U+0081
        // yield -1, although the forward mapping returns that value for byte 0x81.
        const bool undefined = byte >= 0x80 && byte <= 0x9F && assigned == static_cast<char32_t>(byte);
        if (assigned == code && !undefined)
            return byte;
    }
    return -1;
}

// A single character without a byte discards the whole result. An empty text gives an empty
// string, which differs from nothing.
std::optional<std::string> Windows1252Bytes(std::u32string_view text)
{
    std::string bytes;
    for (const char32_t code : text) {
        const int byte = UnicodeToWindows1252(code);
        if (byte < 0)
            return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

FontMatch FindFont(const char* FaceName)
{
    // A Windows face name holds at most 31 characters; longer names are cut there.
    std::string face = FaceName != nullptr ? FaceName : "";
    if (face.size() > 31)
        face.resize(31);

    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        throw FontError("Schriftsuche nicht m\xC3\xB6glich: fontconfig antwortet nicht.");
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Fontconfig expects the configuration's substitutions and then the defaults to be applied
    // before matching. The match is the closest font available, so its family can differ from the
    // requested name.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);

    FontMatch found;
    if (match != nullptr) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        int index = 0;
        // The returned strings belong to the match pattern, so they are copied into the result
        // before that pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
            found.File = reinterpret_cast<const char*>(file);
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr)
            found.Family = reinterpret_cast<const char*>(family);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
            found.Index = index;
        FcPatternDestroy(match);
    }
    if (found.File.empty())
        throw FontError("Keine Schriftart f\xC3\xBCr \"%1\" gefunden.", {face});
    return found;
}

namespace {

// Owns the FreeType library handle. If initialisation throws, the destructor does not run, so only
// a started library is shut down.
struct FreeTypeLibrary
{
    FT_Library Handle = nullptr;
    FreeTypeLibrary()
    {
        if (FT_Init_FreeType(&Handle) != 0)
            throw FontError("FreeType konnte nicht gestartet werden.");
    }
    ~FreeTypeLibrary() { FT_Done_FreeType(Handle); }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
};

// Owns one face, chosen by index because a font file can hold several. It must be destroyed before
// its library, so declare it after the library.
struct FreeTypeFace
{
    FT_Face Handle = nullptr;
    FreeTypeFace(FT_Library library, const FontMatch& font)
    {
        if (FT_New_Face(library, font.File.c_str(), font.Index, &Handle) != 0)
            throw FontError("Die Schriftdatei \"%1\" kann nicht gelesen werden.", {font.File});
    }
    ~FreeTypeFace() { FT_Done_Face(Handle); }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
};

// One glyph as a bitmap whose origin is the pen position.
TGlyph RenderGlyph(FT_Face face, unsigned char code)
{
    TGlyph glyph;
    const FT_UInt glyphIndex = FT_Get_Char_Index(face, Windows1252ToUnicode(code));
    glyph.Loaded = FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) == 0;
    if (!glyph.Loaded)
        return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const unsigned rows = bitmap.rows;
    const unsigned width = bitmap.width;
    const unsigned rowBytes = (width + 7) / 8;
    glyph.Bits.assign(static_cast<std::size_t>(rowBytes) * rows, 0);
    // FreeType's rows run top-down, glBitmap's bottom-up.
    for (unsigned row = 0; row < rows; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(&glyph.Bits[static_cast<std::size_t>(rows - 1 - row) * rowBytes], source, rowBytes);
    }
    glyph.Width = static_cast<int>(width);
    glyph.Height = static_cast<int>(rows);
    glyph.XOrig = static_cast<GLfloat>(-slot->bitmap_left);
    glyph.YOrig = static_cast<GLfloat>(static_cast<int>(rows) - slot->bitmap_top);
    glyph.XMove = static_cast<GLfloat>(slot->advance.x) / 64.0F;
    return glyph;
}

} // namespace

std::vector<TGlyph> FontGlyphs(const char* FaceName, std::int32_t Size)
{
    const FontMatch font = FindFont(FaceName);
    FreeTypeLibrary library;
    FreeTypeFace face(library.Handle, font);
    if (Size <= 0 || FT_Set_Pixel_Sizes(face.Handle, 0, static_cast<FT_UInt>(Size)) != 0)
        throw FontError("Die Schrift \"%1\" gibt es nicht in der Gr\xC3\xB6\xC3\x9F" "e %2.", {font.Family, std::to_string(Size)});
    std::vector<TGlyph> glyphs;
    for (unsigned code = 0; code < 256; ++code)
        glyphs.push_back(RenderGlyph(face.Handle, static_cast<unsigned char>(code)));
    return glyphs;
}

void MakeFontLists(GLuint ListBase, const char* FaceName, std::int32_t Size)
{
    const std::vector<TGlyph> glyphs = FontGlyphs(FaceName, Size);
    // A display list takes the glyph's bits as unpacked when it is compiled.
    const TPixelTransfer tightRows(TPixelTransfer::TDirection::Unpack, 1);
    for (unsigned code = 0; code < 256; ++code) {
        const TGlyph& glyph = glyphs[code];
        glNewList(ListBase + code, GL_COMPILE);
        if (glyph.Loaded)
            glBitmap(glyph.Width, glyph.Height, glyph.XOrig, glyph.YOrig, glyph.XMove, 0.0F,
                     glyph.Bits.empty() ? nullptr : glyph.Bits.data());
        glEndList();
    }
}

TPixelTransfer::TPixelTransfer(TDirection direction, GLint Alignment, GLint RowLength)
{
    // Each pixel-store parameter and the buffer binding, for packing and for unpacking.
    struct TNames
    {
        GLenum Alignment, RowLength, SkipRows, SkipPixels, ImageHeight, SkipImages, SwapBytes, LsbFirst, Buffer;
    };
    static constexpr TNames pack{GL_PACK_ALIGNMENT,    GL_PACK_ROW_LENGTH,  GL_PACK_SKIP_ROWS,
                                 GL_PACK_SKIP_PIXELS,  GL_PACK_IMAGE_HEIGHT, GL_PACK_SKIP_IMAGES,
                                 GL_PACK_SWAP_BYTES,   GL_PACK_LSB_FIRST,    GL_PIXEL_PACK_BUFFER};
    static constexpr TNames unpack{GL_UNPACK_ALIGNMENT,   GL_UNPACK_ROW_LENGTH,  GL_UNPACK_SKIP_ROWS,
                                   GL_UNPACK_SKIP_PIXELS, GL_UNPACK_IMAGE_HEIGHT, GL_UNPACK_SKIP_IMAGES,
                                   GL_UNPACK_SWAP_BYTES,  GL_UNPACK_LSB_FIRST,    GL_PIXEL_UNPACK_BUFFER};
    const TNames& names = direction == TDirection::Pack ? pack : unpack;
    // The buffer bindings belong to the pixel-store attributes, so the pop restores them too.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(names.Alignment, Alignment);
    glPixelStorei(names.RowLength, RowLength);
    glPixelStorei(names.SkipRows, 0);
    glPixelStorei(names.SkipPixels, 0);
    glPixelStorei(names.ImageHeight, 0);
    glPixelStorei(names.SkipImages, 0);
    glPixelStorei(names.SwapBytes, GL_FALSE);
    glPixelStorei(names.LsbFirst, GL_FALSE);
    glBindBuffer(names.Buffer, 0);
    if (direction == TDirection::Pack) {
        // Asked of each context: the flag exists only where the extension does.
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        // Without the extension, setting this parameter would raise a GL error.
        if (extensions != nullptr && std::strstr(extensions, "GL_MESA_pack_invert") != nullptr)
            glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    }
}

// Pops the client attribute stack, so these objects must end in reverse order of creation, with
// the same context current. The pop also undoes pixel-store changes made in between for the other
// direction.
TPixelTransfer::~TPixelTransfer()
{
    glPopClientAttrib();
}

void PrintText(GLuint ListBase, const char* Text, double X, double Y)
{
    const bool blendWasOn = glIsEnabled(GL_BLEND) == GL_TRUE;
    const bool lightingWasOn = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    if (blendWasOn)
        glDisable(GL_BLEND);
    if (lightingWasOn)
        glDisable(GL_LIGHTING);

    // glCallLists adds each byte to this base, so "A" (65) runs list ListBase + 65. Reading the
    // bytes as unsigned keeps codes above 127 in the upper half of the lists.
    glListBase(ListBase);
    // The current matrices transform this position, and GL latches the current colour with it, so
    // lighting must already be off. If the point is clipped, the raster position is invalid and
    // none of the text appears.
    glRasterPos2f(static_cast<GLfloat>(X), static_cast<GLfloat>(Y));
    const std::size_t length = Text != nullptr ? std::strlen(Text) : 0;
    if (length > 0)
        glCallLists(static_cast<GLsizei>(length), GL_UNSIGNED_BYTE, Text);

    if (blendWasOn)
        glEnable(GL_BLEND);
    if (lightingWasOn)
        glEnable(GL_LIGHTING);
}

namespace {
// A shader's or a program's info log, without the terminating NUL.
template <typename Length, typename Read>
std::string InfoLog(GLuint object, Length length, Read read)
{
    GLint size = 0;
    length(object, GL_INFO_LOG_LENGTH, &size);
    std::string log(static_cast<std::size_t>(std::max(size, 1)), '\0');
    GLsizei written = 0;
    read(object, static_cast<GLsizei>(log.size()), &written, log.data());
    log.resize(static_cast<std::size_t>(std::max(written, 0)));
    return log;
}
} // namespace

TFragmentProgram MakeFragmentProgram(const char* source)
{
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    TFragmentProgram made;
    if (compiled == GL_TRUE) {
        made.Program = glCreateProgram();
        glAttachShader(made.Program, shader);
        glLinkProgram(made.Program);
        GLint linked = GL_FALSE;
        glGetProgramiv(made.Program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            made.Log = InfoLog(made.Program, glGetProgramiv, glGetProgramInfoLog);
            glDeleteProgram(made.Program);
            made.Program = 0;
        }
    } else {
        made.Log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    }
    // Flagged for deletion, the shader goes with the program.
    glDeleteShader(shader);
    return made;
}

} // namespace GLTools
