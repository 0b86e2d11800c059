// The table of the frame's fragment programs: each one's file, version and mode.
#include "Programs.h"

#include "shaders/Shared.h"

#include <QFile>

#include <array>

namespace {

struct TProgramSource
{
    TProgram Program;
    const char* File;     // in the resources' shaders/
    int Version;          // of GLSL
    const char* Profile;  // after the version: "compatibility", or nothing
    int Mode;             // the constant `mode`; -1 for a program without modes
    const char* Extension = nullptr;  // enabled where the driver has it; the source asks with #ifdef
};

constexpr const char* Passes = "oit_passes.glsl";
constexpr const char* Composite = "oit_composite.glsl";
#define OIT 430, "compatibility"
// The composites read the opaque picture from the framebuffer they write, where GL can.
constexpr const char* FramebufferFetch = "GL_EXT_shader_framebuffer_fetch";

constexpr TProgramSource ProgramSources[] = {
    {TProgram::LinearColours, "linear_colours.glsl", 120, "", -1},
    {TProgram::PeelFind, Passes, OIT, OIT_PASS_PEEL_FIND},
    {TProgram::PeelTake, Passes, OIT, OIT_PASS_PEEL_TAKE},
    {TProgram::DualFind, Passes, OIT, OIT_PASS_DUAL_FIND},
    {TProgram::DualTake, Passes, OIT, OIT_PASS_DUAL_TAKE},
    {TProgram::Weigh, Passes, OIT, OIT_PASS_WEIGH},
    {TProgram::StoreFragments, Passes, OIT, OIT_PASS_STORE_FRAGMENTS},
    {TProgram::CompositeLayers, Composite, OIT, OIT_COMPOSITE_LAYERS, FramebufferFetch},
    {TProgram::CompositeWeighted, Composite, OIT, OIT_COMPOSITE_WEIGHTED, FramebufferFetch},
    {TProgram::CompositeLists, Composite, OIT, OIT_COMPOSITE_LISTS, FramebufferFetch},
    {TProgram::CompositeFront, Composite, OIT, OIT_COMPOSITE_FRONT, FramebufferFetch},
};
#undef OIT
static_assert(std::size(ProgramSources) == ProgramCount);

constexpr bool InTheOrderOfTheirNames()
{
    for (int at = 0; at < ProgramCount; ++at)
        if (static_cast<int>(ProgramSources[at].Program) != at)
            return false;
    return true;
}
static_assert(InTheOrderOfTheirNames(), "the table is indexed by TProgram");

const TProgramSource& SourceOf(TProgram program)
{
    return ProgramSources[static_cast<int>(program)];
}

std::string Resource(const char* file)
{
    QFile resource(QStringLiteral(":/shaders/") + QLatin1String(file));
    // Built into the program: a missing one is a broken build, which every test of a method shows.
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    return resource.readAll().toStdString();
}

std::array<std::optional<std::string>, ProgramCount>& Replacements()
{
    static std::array<std::optional<std::string>, ProgramCount> replacements;
    return replacements;
}

} // namespace

std::string ProgramSource(TProgram program)
{
    const TProgramSource& source = SourceOf(program);
    std::string text = "#version " + std::to_string(source.Version) + " " + source.Profile + "\n";
    if (source.Extension != nullptr)
        text += "#extension " + std::string(source.Extension) + " : enable\n";
    text += Resource("Shared.h");
    if (source.Mode >= 0)
        text += "const int mode = " + std::to_string(source.Mode) + ";\n";
    // Before GLSL 3.30, #line names the line of the directive itself, not the one after it.
    text += source.Version < 330 ? "#line 0\n" : "#line 1\n";
    const std::optional<std::string>& replaced = Replacements()[static_cast<int>(program)];
    return text + (replaced ? *replaced : Resource(source.File));
}

const char* ProgramExtension(TProgram program)
{
    return SourceOf(program).Extension;
}

std::string ProgramName(TProgram program)
{
    const TProgramSource& source = SourceOf(program);
    return source.Mode < 0 ? source.File : std::string(source.File) + ", mode " + std::to_string(source.Mode);
}

void ReplaceProgramSource(TProgram program, std::optional<std::string> source)
{
    Replacements()[static_cast<int>(program)] = std::move(source);
}
