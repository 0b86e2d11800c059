// The one owner of a GL context's objects: fonts, white texel, programs, the methods' targets, the sRGB detour.
#pragma once

#include "BlendSetup.h"
#include "Oit.h"
#include "Programs.h"
#include "SrgbDetour.h"

#include <GL/gl.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

class QOpenGLContext;

// Everything the frame makes in a context: the two fonts' display lists, the white texel of lit
// premultiplied steps, the fragment programs (the sRGB frames' and the methods'), the methods'
// targets and the sRGB detour's framebuffer. Each is made the first time it is asked for, with
// the context current; all go together at the context's end: a Qt context's owner hears
// aboutToBeDestroyed (ContextObjectsOf), the surfaceless context releases its own before it goes.
class TContextObjects
{
public:
    TContextObjects();
    // Makes no GL call: Release or Forget has run before, or what it holds is counted as abandoned.
    ~TContextObjects();
    TContextObjects(const TContextObjects&) = delete;
    TContextObjects& operator=(const TContextObjects&) = delete;

    // Builds the two fonts for a scale (device pixels per pixel) unless they are built for it,
    // deleting those of another scale first. Returns what failed in the build it made, one line
    // for each font, or nothing.
    std::string PrepareFonts(double scale);
    // The fonts' first lists, "Arial" at 15 and 20 pixels times the scale prepared last (1 before
    // any), built on first use.
    GLuint FontBase15();
    GLuint FontBase20();
    double FontScale() const { return fontScale_; }

    // One white texel that lit premultiplied steps texture with, so that no frame writes texture
    // object 0 (which belongs to whoever else draws in the context).
    GLuint WhiteTexture();

    // The program, compiled on first use; 0 where the driver refused it, which is not tried again.
    GLuint Program(TProgram program);
    // The driver's log of a refused program; empty for one compiled or not yet tried.
    const std::string& ProgramLog(TProgram program) const;

    TOitObjects& Oit() { return oit_; }
    TSrgbDetour& Detour() { return detour_; }

    // Deletes every object. Expects the context current.
    void Release();
    // Drops every name without GL calls, for a context that cannot be made current any more.
    void Forget();

    // A GL name held now, by its kind, so that tests can ask GL about it.
    enum class TKind { Lists, Texture, Program, Framebuffer, Renderbuffer, Buffer };
    struct THeld
    {
        TKind Kind;
        GLuint Name;
    };
    std::vector<THeld> Held() const;
    // The GL objects that all owners of the process hold now (a font's 256 lists count as one),
    // with those of owners that ended holding them.
    static int HeldInProcess();

private:
    struct TProgramSlot
    {
        bool Tried = false;
        GLuint Name = 0;
        std::string Log;
    };

    std::string BuildFonts(double scale);

    GLuint fontBase15_ = 0;
    GLuint fontBase20_ = 0;
    double fontScale_ = 1.0;
    bool fontsBuilt_ = false;
    GLuint whiteTexture_ = 0;
    std::array<TProgramSlot, ProgramCount> programs_{};
    TOitObjects oit_;
    TSrgbDetour detour_;
};

// The owner of a Qt context's objects, made at the first call for it and ended with the context:
// at its aboutToBeDestroyed, made current if it is not (on a surface of its own), it deletes them.
TContextObjects& ContextObjectsOf(QOpenGLContext& context);

// A frame that cannot draw as its set-up asks, since the driver refused a program it needs.
class ProgramError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Compiles the programs that a frame of the set-up needs (the method's, the sRGB frames') where
// they are not yet tried, and returns the one line that says why it cannot draw as asked, in the
// installed language, naming the method and the driver's first log line; empty when they are
// ready. Expects the context current.
std::string ProgramFailureLine(TContextObjects& objects, const TBlendSetup& blend);
