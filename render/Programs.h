// The frame's fragment programs by name, and their sources as GL compiles them.
#pragma once

#include <optional>
#include <string>

// Each program a context may compile: the sRGB frames' program, then the order-independent
// methods' passes and composites, one for each mode.
enum class TProgram {
    LinearColours,
    PeelFind,
    PeelTake,
    DualFind,
    DualTake,
    Weigh,
    StoreFragments,
    CompositeLayers,
    CompositeWeighted,
    CompositeLists,
    CompositeFront,
};
inline constexpr int ProgramCount = 11;

// The source GL is given: the program's version line, the extension it enables where the driver
// has it (the composites' framebuffer fetch, which OitFramebufferFetch tells C++), the header the C++ shares
// (shaders/Shared.h), its mode as a constant where it has one, then its file from the resources,
// numbered from line 1 as the file is, so that the driver's log names the file's own lines.
std::string ProgramSource(TProgram program);
// The extension that the program enables where the driver has it, and reads through where it is
// defined; none: nullptr.
const char* ProgramExtension(TProgram program);
// The program's file and mode, as a developer looks for it: "oit_passes.glsl, mode 1".
std::string ProgramName(TProgram program);

// For tests only: the source that the program is compiled from from now on, in place of its own;
// none gives it its own again. Contexts that compiled it already keep what they compiled.
void ReplaceProgramSource(TProgram program, std::optional<std::string> source);
