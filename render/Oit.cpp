// The order-independent transparency methods in GL: depth peeling (Everitt 2001), dual depth peeling
// (Bavoil and Myers 2008), weighted blended transparency (McGuire and Bavoil 2013) and per-pixel
// fragment lists (Yang et al. 2010), over the fixed-function steps of the examples.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "Oit.h"

#include "FrameSteps.h"
#include "GLTools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// The programs' modes, as the shaders number them.
enum TPassMode { PeelFind = 0, PeelTake = 1, DualFind = 2, DualTake = 3, Weigh = 4, CountFragments = 5, StoreFragments = 6 };
enum TCompositeMode { CompositeLayers = 0, CompositeWeighted = 1, CompositeLists = 2 };

constexpr GLuint NoKey = 0xFFFFFFFFU;
constexpr GLuint NoNode = 0xFFFFFFFFU;

int oitFault = 0;

// What the passes share while they run.
struct TPassState
{
    GLuint Program = 0;
    int Order = 0;  // counts the steps of one pass, the same in every pass
};

// Each transparent step in the drawing order, with the uniforms that tell the program its place
// in that order (which decides between equal depths), whether it lies in the scene's plane, and
// the depth function it has, which the program applies against the opaque depth.
void DrawPassSteps(TPassState& pass, std::span<const TFrameStep* const> steps,
                   const std::function<void(const TFrameStep&)>& drawStep)
{
    for (const TFrameStep* step : steps) {
        ++pass.Order;
        // The earlier drawn lies behind at equal depth: its key is the larger one.
        const GLuint order = 255U - static_cast<GLuint>(std::min(pass.Order, 254));
        glUniform1ui(glGetUniformLocation(pass.Program, "order"), order);
        glUniform1i(glGetUniformLocation(pass.Program, "inPlane"), DrawStepRow(step->Step).InScenePlane ? 1 : 0);
        const GLenum function = step->DepthTest ? step->DepthFunction : GL_ALWAYS;
        glUniform1i(glGetUniformLocation(pass.Program, "depthFunc"), function == GL_ALWAYS ? 0 : static_cast<GLint>(function));
        drawStep(*step);
    }
}

GLuint MakeTexture(GLenum internalFormat, int width, int height)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, internalFormat, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

void Barrier()
{
    glMemoryBarrier(GL_SHADER_IMAGE_ACCESS_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT | GL_ATOMIC_COUNTER_BARRIER_BIT |
                    GL_TEXTURE_FETCH_BARRIER_BIT | GL_FRAMEBUFFER_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT);
}

// One whole-viewport rectangle under identity matrices, for the composite.
void DrawViewportQuad()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex2f(-1.0F, -1.0F);
    glVertex2f(1.0F, -1.0F);
    glVertex2f(1.0F, 1.0F);
    glVertex2f(-1.0F, 1.0F);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// The passes over the transparent steps. A fragment's key orders it: its 24-bit window depth (0 for
// steps in the scene's plane, which count as equally deep), then 255 minus its drawing order, so
// that at equal depth the earlier drawn counts as farther, as back to front keeps drawing order.
// Its colour and alpha are the bytes that GL's 8-bit blending would take.
constexpr const char* PassesSource = R"(
uniform uint order;
uniform bool inPlane;
uniform int depthFunc;
uniform int weightEquation;
uniform uint budget;
uniform uint capacity;
uniform bool findNext;
uniform sampler2D opaqueDepth;
layout(r32ui, binding = 0) uniform coherent uimage2D nearKeys;
layout(r32ui, binding = 1) uniform coherent uimage2D farKeys;
layout(r32ui, binding = 2) uniform coherent uimage2D previousNear;
layout(r32ui, binding = 3) uniform coherent uimage2D previousFar;
layout(r32ui, binding = 4) uniform coherent uimage2D heads;
layout(r32ui, binding = 5) uniform coherent uimage2D counts;
layout(std430, binding = 0) buffer Nodes { uvec4 nodes[]; };
layout(binding = 0, offset = 0) uniform atomic_uint allocated;
layout(location = 0) out vec4 front;
layout(location = 1) out vec4 back;

uint Depth24(float z) { return uint(round(clamp(z, 0.0, 1.0) * 16777215.0)); }

bool PassesOpaqueDepth(ivec2 p, uint z)
{
    if (depthFunc == 0)
        return true;
    uint stored = Depth24(texelFetch(opaqueDepth, p, 0).r);
    switch (depthFunc) {
    case 0x0200: return false;
    case 0x0201: return z < stored;
    case 0x0202: return z == stored;
    case 0x0203: return z <= stored;
    case 0x0204: return z > stored;
    case 0x0205: return z != stored;
    case 0x0206: return z >= stored;
    }
    return true;
}

// McGuire and Bavoil (2013): equation (7) by the distance from the eye, (10) by the window depth.
float Weight(float alpha)
{
    if (weightEquation == 10)
        return alpha * max(1e-2, 3e3 * pow(1.0 - gl_FragCoord.z, 3.0));
    vec4 eye = gl_ProjectionMatrixInverse * vec4(0.0, 0.0, gl_FragCoord.z * 2.0 - 1.0, 1.0);
    float z = abs(eye.z / eye.w);
    return alpha * clamp(10.0 / (1e-5 + pow(z / 5.0, 2.0) + pow(z / 200.0, 6.0)), 1e-2, 3e3);
}

void main()
{
    ivec2 p = ivec2(gl_FragCoord.xy);
    uint z = Depth24(gl_FragCoord.z);
    if (!PassesOpaqueDepth(p, z))
        discard;
    uint key = ((inPlane ? 0u : z) << 8) | order;
    vec4 bytes = roundEven(clamp(gl_Color, 0.0, 1.0) * 255.0);
    vec3 colour = bytes.rgb / 255.0;
    float alpha = bytes.a / 255.0;
    front = vec4(0.0);
    back = vec4(0.0);
    if (mode == 0) {
        if (key <= imageLoad(previousNear, p).x)
            discard;
        imageAtomicMin(nearKeys, p, key);
        discard;
    } else if (mode == 1) {
        // The layer found last pass is taken; what lies behind it bounds the next.
        uint near = imageLoad(previousNear, p).x;
        if (key == near) {
            front = vec4(colour * alpha, alpha);
        } else {
            if (findNext && key > near)
                imageAtomicMin(nearKeys, p, key);
            discard;
        }
    } else if (mode == 2) {
        if (key <= imageLoad(previousNear, p).x || key >= imageLoad(previousFar, p).x)
            discard;
        imageAtomicMin(nearKeys, p, key);
        imageAtomicMax(farKeys, p, key);
        discard;
    } else if (mode == 3) {
        uint near = imageLoad(previousNear, p).x;
        uint far = imageLoad(previousFar, p).x;
        if (key == near) {
            front = vec4(colour * alpha, alpha);
        } else if (key == far) {
            back = vec4(colour, alpha);
        } else {
            if (findNext && key > near && key < far) {
                imageAtomicMin(nearKeys, p, key);
                imageAtomicMax(farKeys, p, key);
            }
            discard;
        }
    } else if (mode == 4) {
        float w = Weight(alpha);
        front = vec4(colour * alpha, alpha) * w;
        back = vec4(alpha);
    } else if (mode == 5) {
        atomicCounterIncrement(allocated);
        discard;
    } else {
        uint kept = imageAtomicAdd(counts, p, 1u);
        if (kept >= budget)
            discard;
        uint at = atomicCounterIncrement(allocated);
        if (at >= capacity)
            discard;
        uvec4 b = uvec4(bytes);
        uint word = b.r | (b.g << 8) | (b.b << 16) | (b.a << 24);
        nodes[at] = uvec4(word, key, imageAtomicExchange(heads, p, at), 0u);
        discard;
    }
}
)";

// The composite over the opaque picture: the layers (C + T (B + T_B background)), the weighted
// average ((sum of w a c / sum of w a) (1 - r) + r background), or each list sorted and blended
// back to front at 8 bits as GL's blending rounds, (t + (t >> 8) + 128) >> 8 a product.
constexpr const char* CompositeSource = R"(
uniform int keepNearest;
uniform sampler2D opaqueColour;
uniform sampler2D front;
uniform sampler2D back;
layout(r32ui, binding = 4) uniform coherent uimage2D heads;
layout(r32ui, binding = 5) uniform coherent uimage2D counts;
layout(std430, binding = 0) buffer Nodes { uvec4 nodes[]; };
layout(location = 0) out vec4 colourOut;

int Product(int a, int b)
{
    int t = a * b;
    return (t + (t >> 8) + 128) >> 8;
}

void main()
{
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 background = texelFetch(opaqueColour, p, 0).rgb;
    if (mode == 0) {
        vec4 f = texelFetch(front, p, 0);
        vec4 b = texelFetch(back, p, 0);
        colourOut = vec4(f.rgb + f.a * (b.rgb + b.a * background), 1.0);
    } else if (mode == 1) {
        vec4 sums = texelFetch(front, p, 0);
        float revealage = texelFetch(back, p, 0).r;
        vec3 average = sums.rgb / clamp(sums.a, 1e-4, 5e4);
        colourOut = vec4(average * (1.0 - revealage) + background * revealage, 1.0);
    } else {
        uint keys[64];
        uint colours[64];
        int n = 0;
        for (uint at = imageLoad(heads, p).x; at != 0xFFFFFFFFu && n < 64; at = nodes[at].z) {
            keys[n] = nodes[at].y;
            colours[n] = nodes[at].x;
            ++n;
        }
        for (int i = 1; i < n; ++i) {
            uint k = keys[i];
            uint c = colours[i];
            int j = i - 1;
            while (j >= 0 && keys[j] > k) {
                keys[j + 1] = keys[j];
                colours[j + 1] = colours[j];
                --j;
            }
            keys[j + 1] = k;
            colours[j + 1] = c;
        }
        if (keepNearest > 0)
            n = min(n, keepNearest);
        ivec3 stored = ivec3(roundEven(background * 255.0));
        for (int i = n - 1; i >= 0; --i) {
            uint c = colours[i];
            int a = int(c >> 24);
            ivec3 source = ivec3(int(c & 255u), int((c >> 8) & 255u), int((c >> 16) & 255u));
            for (int ch = 0; ch < 3; ++ch)
                stored[ch] = min(255, Product(a, source[ch]) + Product(255 - a, stored[ch]));
        }
        colourOut = vec4(vec3(stored) / 255.0, 1.0);
    }
}
)";

// A window rectangle: x, y, width, height.
struct TRect
{
    GLint X = 0, Y = 0;
    GLsizei Width = 0, Height = 0;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

// One program of a source for each mode: a constant mode leaves each pass only its own work, which
// llvmpipe otherwise pays for in every fragment.
GLuint MakeModeProgram(const char* source, int mode)
{
    const std::string text = "#version 430 compatibility\nconst int mode = " + std::to_string(mode) + ";\n" + source;
    return GLTools::MakeFragmentProgram(text.c_str());
}

constexpr int PassModes = 7;
constexpr int CompositeModes = 3;

} // namespace

// Made once per context; the targets grow to the largest frame drawn, and every frame clears what
// it reads of them inside its own bounds, so nothing of an earlier frame is seen.
struct TOitObjects
{
    bool Tried = false;  // whether the programs were compiled, well or not
    std::array<GLuint, PassModes> Passes{};
    std::array<GLuint, CompositeModes> Composite{};

    // The targets, made anew, all of them, whenever a frame outgrows them.
    struct TTargets
    {
        int Width = 0;  // 0 while none are made
        int Height = 0;
        GLuint OpaqueDepth = 0;
        GLuint OpaqueColour = 0;
        GLuint Front = 0;
        GLuint Back = 0;
        std::array<GLuint, 4> Keys{};
        GLuint Heads = 0;
        GLuint Counts = 0;
        GLuint Framebuffer = 0;
        GLuint Counter = 0;
        GLuint Nodes = 0;
        GLuint NodeCapacity = 0;  // nodes the pool holds
    } Targets;
    std::vector<GLfloat> Feedback = std::vector<GLfloat>(1U << 16);
};

namespace {

void DeleteTargets(TOitObjects& objects)
{
    // GL passes over the names that are 0.
    TOitObjects::TTargets& targets = objects.Targets;
    const GLuint textures[] = {targets.OpaqueDepth, targets.OpaqueColour, targets.Front,   targets.Back,
                               targets.Keys[0],     targets.Keys[1],      targets.Keys[2], targets.Keys[3],
                               targets.Heads,       targets.Counts};
    glDeleteTextures(static_cast<GLsizei>(std::size(textures)), textures);
    glDeleteFramebuffers(1, &targets.Framebuffer);
    const GLuint buffers[] = {targets.Counter, targets.Nodes};
    glDeleteBuffers(static_cast<GLsizei>(std::size(buffers)), buffers);
    targets = {};
}

// Targets at least width x height. Expects attributes and framebuffer bindings saved by the
// caller: it leaves textures bound on units 1 to 5 and the framebuffer bound.
void MakeTargets(TOitObjects& objects, int width, int height)
{
    if (objects.Targets.Framebuffer != 0 && width <= objects.Targets.Width && height <= objects.Targets.Height)
        return;
    width = std::max(width, objects.Targets.Width);
    height = std::max(height, objects.Targets.Height);
    DeleteTargets(objects);
    objects.Targets.Width = width;
    objects.Targets.Height = height;
    glActiveTexture(GL_TEXTURE1);
    objects.Targets.OpaqueDepth = MakeTexture(GL_DEPTH_COMPONENT24, width, height);
    glActiveTexture(GL_TEXTURE2);
    objects.Targets.OpaqueColour = MakeTexture(GL_RGBA8, width, height);
    glActiveTexture(GL_TEXTURE3);
    objects.Targets.Front = MakeTexture(GL_RGBA32F, width, height);
    glActiveTexture(GL_TEXTURE4);
    objects.Targets.Back = MakeTexture(GL_RGBA32F, width, height);
    glActiveTexture(GL_TEXTURE5);
    for (GLuint& key : objects.Targets.Keys)
        key = MakeTexture(GL_R32UI, width, height);
    objects.Targets.Heads = MakeTexture(GL_R32UI, width, height);
    objects.Targets.Counts = MakeTexture(GL_R32UI, width, height);
    glGenFramebuffers(1, &objects.Targets.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, objects.Targets.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, objects.Targets.Front, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, objects.Targets.Back, 0);
    glGenBuffers(1, &objects.Targets.Counter);
    glBindBuffer(GL_ATOMIC_COUNTER_BUFFER, objects.Targets.Counter);
    const GLuint zero = 0;
    glBufferData(GL_ATOMIC_COUNTER_BUFFER, sizeof zero, &zero, GL_DYNAMIC_COPY);
    glBindBuffer(GL_ATOMIC_COUNTER_BUFFER, 0);
}

void ClearKeys(GLuint texture, const TRect& rect, GLuint value)
{
    glClearTexSubImage(texture, 0, rect.X, rect.Y, 0, rect.Width, rect.Height, 1, GL_RED_INTEGER, GL_UNSIGNED_INT,
                       &value);
}

// The pixels that the steps can reach: the box of their clipped polygons' window corners, one pixel
// wider on each side, within the viewport. Points, lines (polygon modes included) and pixel
// rectangles have extents that feedback does not give: they take the whole viewport, as does a
// frame whose feedback does not fit. Expects the passes' state set up; leaves GL_RENDER mode and
// the feedback buffer as found.
TRect TransparentBounds(TOitObjects& objects, const GLint viewport[4], const std::function<void()>& drawTransparent)
{
    const TRect whole{viewport[0], viewport[1], viewport[2], viewport[3]};
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (renderMode != GL_RENDER)
        return whole;
    GLint oldSize = 0, oldType = GL_2D;
    void* oldBuffer = nullptr;
    glGetIntegerv(GL_FEEDBACK_BUFFER_SIZE, &oldSize);
    glGetIntegerv(GL_FEEDBACK_BUFFER_TYPE, &oldType);
    glGetPointerv(GL_FEEDBACK_BUFFER_POINTER, &oldBuffer);
    GLint values = -1;
    for (int tries = 0; tries < 6 && values < 0; ++tries) {
        if (tries > 0)
            objects.Feedback.resize(objects.Feedback.size() * 4);
        glFeedbackBuffer(static_cast<GLsizei>(objects.Feedback.size()), GL_2D, objects.Feedback.data());
        glRenderMode(GL_FEEDBACK);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        drawTransparent();
        glPopAttrib();
        values = glRenderMode(GL_RENDER);
    }
    glFeedbackBuffer(oldSize, static_cast<GLenum>(oldType), static_cast<GLfloat*>(oldBuffer));
    if (values < 0)
        return whole;
    float left = 1e30F, right = -1e30F, bottom = 1e30F, top = -1e30F;
    const GLfloat* at = objects.Feedback.data();
    const GLfloat* end = at + values;
    while (at < end) {
        const auto token = static_cast<GLint>(*at++);
        if (token == GL_PASS_THROUGH_TOKEN) {
            ++at;
            continue;
        }
        if (token != GL_POLYGON_TOKEN)
            return whole;
        const auto corners = static_cast<GLint>(*at++);
        for (GLint k = 0; k < corners && at + 2 <= end; ++k, at += 2) {
            left = std::min(left, at[0]);
            right = std::max(right, at[0]);
            bottom = std::min(bottom, at[1]);
            top = std::max(top, at[1]);
        }
    }
    if (left > right)
        return {};
    const GLint x0 = std::max(whole.X, static_cast<GLint>(std::floor(left)) - 1);
    const GLint y0 = std::max(whole.Y, static_cast<GLint>(std::floor(bottom)) - 1);
    const GLint x1 = std::min(whole.X + whole.Width, static_cast<GLint>(std::ceil(right)) + 1);
    const GLint y1 = std::min(whole.Y + whole.Height, static_cast<GLint>(std::ceil(top)) + 1);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

TOitPrograms MakeOitPrograms()
{
    return {std::make_shared<TOitObjects>()};
}

bool OitProgramsReady(const TOitPrograms& programs)
{
    if (!programs.Objects)
        return false;
    TOitObjects& objects = *programs.Objects;
    if (!objects.Tried) {
        objects.Tried = true;
        for (int mode = 0; mode < PassModes; ++mode)
            objects.Passes[mode] = MakeModeProgram(PassesSource, mode);
        for (int mode = 0; mode < CompositeModes; ++mode)
            objects.Composite[mode] = MakeModeProgram(CompositeSource, mode);
    }
    const auto made = [](GLuint program) { return program != 0; };
    return std::all_of(objects.Passes.begin(), objects.Passes.end(), made) &&
           std::all_of(objects.Composite.begin(), objects.Composite.end(), made);
}

void ReleaseOitPrograms(TOitPrograms& programs)
{
    if (programs.Objects) {
        TOitObjects& objects = *programs.Objects;
        for (const GLuint made : objects.Passes)
            if (made != 0)
                glDeleteProgram(made);
        for (const GLuint made : objects.Composite)
            if (made != 0)
                glDeleteProgram(made);
        DeleteTargets(objects);
        objects = TOitObjects{};
    }
    programs = {};
}

void SetOitFault(int fault)
{
    oitFault = fault;
}

bool DrawTransparentInPasses(const TOitSetup& oit, const TOitPrograms& programs, std::span<const TFrameStep* const> steps,
                             const std::function<void(const TFrameStep&)>& drawStep)
{
    if (!OitProgramsReady(programs))
        return false;
    TOitObjects& objects = *programs.Objects;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[0] + viewport[2];
    const int height = viewport[1] + viewport[3];
    if (width <= 0 || height <= 0)
        return true;

    // What is bound now, to be bound again at the end.
    GLint drawFramebuffer = 0, readFramebuffer = 0, readBuffer = 0, drawBuffer = 0, program = 0, activeTexture = 0;
    GLint counterBuffer = 0, storageBuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_DRAW_BUFFER0, &drawBuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glGetIntegerv(GL_ATOMIC_COUNTER_BUFFER_BINDING, &counterBuffer);
    glGetIntegerv(GL_SHADER_STORAGE_BUFFER_BINDING, &storageBuffer);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);

    TPassState pass;
    // The uniforms that the passes' programs take besides the steps' own; -1 locations ignore them.
    GLint findNext = 0;
    GLuint budget = 0, capacity = 0;
    const auto usePass = [&](TPassMode mode) {
        const GLuint passProgram = objects.Passes[mode];
        pass.Program = passProgram;
        glUseProgram(passProgram);
        glUniform1i(glGetUniformLocation(passProgram, "opaqueDepth"), 1);
        glUniform1i(glGetUniformLocation(passProgram, "weightEquation"), oit.Number);
        glUniform1i(glGetUniformLocation(passProgram, "findNext"), findNext);
        glUniform1ui(glGetUniformLocation(passProgram, "budget"), budget);
        glUniform1ui(glGetUniformLocation(passProgram, "capacity"), capacity);
    };
    usePass(PeelFind);
    const auto drawTransparent = [&] { DrawPassSteps(pass, steps, drawStep); };

    // Only the pixels inside the steps' bounds are copied, cleared, drawn and composited: outside
    // them the composite would give the opaque picture back unchanged.
    pass.Order = 0;
    const TRect bounds = TransparentBounds(objects, viewport, drawTransparent);
    if (bounds.Empty()) {
        glUseProgram(static_cast<GLuint>(program));
        glPopClientAttrib();
        glPopAttrib();
        return true;
    }
    MakeTargets(objects, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(bounds.X, bounds.Y, bounds.Width, bounds.Height);

    // The opaque picture and depth, as the methods' inputs.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    const std::pair<GLenum, GLuint> sampled[] = {{GL_TEXTURE1, objects.Targets.OpaqueDepth},
                                                 {GL_TEXTURE2, objects.Targets.OpaqueColour},
                                                 {GL_TEXTURE3, objects.Targets.Front},
                                                 {GL_TEXTURE4, objects.Targets.Back}};
    for (const auto& [unit, texture] : sampled) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    for (const GLenum unit : {GL_TEXTURE1, GL_TEXTURE2}) {
        glActiveTexture(unit);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, bounds.X, bounds.Y, bounds.X, bounds.Y, bounds.Width, bounds.Height);
    }
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, 0);

    // The method's own targets: front (and back) layers, or the weighted sums and the revealage.
    glBindFramebuffer(GL_FRAMEBUFFER, objects.Targets.Framebuffer);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, both);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const bool weighted = oit.Method == TOitMethod::Weighted;
    // Layers start empty with all of the background let through; the revealage starts at 1.
    const GLfloat clearFront[4] = {0.0F, 0.0F, 0.0F, weighted ? 0.0F : 1.0F};
    const GLfloat clearBack[4] = {weighted ? 1.0F : 0.0F, weighted ? 1.0F : 0.0F, weighted ? 1.0F : 0.0F, 1.0F};
    glClearBufferfv(GL_COLOR, 0, clearFront);
    glClearBufferfv(GL_COLOR, 1, clearBack);

    std::array<GLuint, 4> keys = objects.Targets.Keys;
    const auto runPass = [&](TPassMode mode, bool colour) {
        usePass(mode);
        pass.Order = 0;
        if (colour) {
            glDrawBuffers(2, both);
        } else {
            glDrawBuffer(GL_NONE);
        }
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        drawTransparent();
        glPopAttrib();
        Barrier();
    };
    const auto setUpBlending = [&](TPassMode mode) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        if (mode == Weigh) {
            glBlendFunci(0, GL_ONE, GL_ONE);
            glBlendFunci(1, GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
        } else {
            // Front to back under the layers so far: C += T a c, T *= 1 - a; back to front over the
            // back layers so far: B = a c + (1 - a) B, with its own T.
            glBlendFuncSeparatei(0, GL_DST_ALPHA, GL_ONE, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
            glBlendFuncSeparatei(1, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        }
    };

    GLint compositeMode = CompositeLayers;
    if (oit.Method == TOitMethod::Peel || oit.Method == TOitMethod::DualPeel) {
        // Keys on units 0 and 1 are being found; units 2 and 3 hold the layer found last, which a
        // pass takes while it finds the next behind it: N + 1 passes for N layers.
        const bool dual = oit.Method == TOitMethod::DualPeel;
        const auto bindKeys = [&] {
            for (GLuint unit = 0; unit < 4; ++unit)
                glBindImageTexture(unit, keys[unit], 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32UI);
        };
        ClearKeys(keys[0], bounds, NoKey);
        ClearKeys(keys[1], bounds, 0U);
        ClearKeys(keys[2], bounds, 0U);
        ClearKeys(keys[3], bounds, NoKey);
        bindKeys();
        glDisable(GL_BLEND);
        runPass(dual ? DualFind : PeelFind, false);
        setUpBlending(PeelTake);
        for (int layer = 0; layer < oit.Number; ++layer) {
            std::swap(keys[0], keys[2]);
            std::swap(keys[1], keys[3]);
            if (layer + 1 < oit.Number) {
                ClearKeys(keys[0], bounds, NoKey);
                ClearKeys(keys[1], bounds, 0U);
            }
            bindKeys();
            findNext = layer + 1 < oit.Number ? 1 : 0;
            const bool skipped = oitFault == 1 && !dual && layer == 1;
            runPass(dual ? DualTake : PeelTake, !skipped);
        }
    } else if (weighted) {
        setUpBlending(Weigh);
        runPass(Weigh, true);
        compositeMode = CompositeWeighted;
    } else if (oit.Method == TOitMethod::Lists) {
        // The pool kept from earlier frames takes the fragments; where it was too small, the pass
        // runs again with one large enough, so each pixel keeps at most its budget all the same.
        glBindBufferBase(GL_ATOMIC_COUNTER_BUFFER, 0, objects.Targets.Counter);
        glDisable(GL_BLEND);
        glBindImageTexture(4, objects.Targets.Heads, 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32UI);
        glBindImageTexture(5, objects.Targets.Counts, 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32UI);
        budget = static_cast<GLuint>(oit.Number);
        for (;;) {
            if (objects.Targets.Nodes == 0) {
                glGenBuffers(1, &objects.Targets.Nodes);
                objects.Targets.NodeCapacity = std::max<GLuint>(objects.Targets.NodeCapacity, 1U);
                glBindBuffer(GL_SHADER_STORAGE_BUFFER, objects.Targets.Nodes);
                glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(objects.Targets.NodeCapacity) * 16, nullptr,
                             GL_DYNAMIC_COPY);
            }
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, objects.Targets.Nodes);
            const GLuint zero = 0;
            glBufferSubData(GL_ATOMIC_COUNTER_BUFFER, 0, sizeof zero, &zero);
            ClearKeys(objects.Targets.Heads, bounds, NoNode);
            ClearKeys(objects.Targets.Counts, bounds, 0U);
            capacity = objects.Targets.NodeCapacity;
            runPass(StoreFragments, false);
            GLuint needed = 0;
            glGetBufferSubData(GL_ATOMIC_COUNTER_BUFFER, 0, sizeof needed, &needed);
            if (needed <= objects.Targets.NodeCapacity)
                break;
            glDeleteBuffers(1, &objects.Targets.Nodes);
            objects.Targets.Nodes = 0;
            objects.Targets.NodeCapacity = needed + needed / 4;
        }
        compositeMode = CompositeLists;
    }

    // The composite over the opaque picture, in the frame's own framebuffer, alpha untouched.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glDrawBuffer(static_cast<GLenum>(drawBuffer));
    const GLuint composite = objects.Composite[compositeMode];
    glUseProgram(composite);
    glUniform1i(glGetUniformLocation(composite, "opaqueColour"), 2);
    glUniform1i(glGetUniformLocation(composite, "front"), 3);
    glUniform1i(glGetUniformLocation(composite, "back"), 4);
    glUniform1i(glGetUniformLocation(composite, "keepNearest"), oitFault == 2 ? 1 : 0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    DrawViewportQuad();
    Barrier();

    // Everything as it was.
    glUseProgram(static_cast<GLuint>(program));
    for (GLuint unit = 0; unit < 6; ++unit)
        glBindImageTexture(unit, 0, 0, GL_FALSE, 0, GL_READ_ONLY, GL_R32UI);
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, 0);
    glBindBufferBase(GL_ATOMIC_COUNTER_BUFFER, 0, 0);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(storageBuffer));
    glBindBuffer(GL_ATOMIC_COUNTER_BUFFER, static_cast<GLuint>(counterBuffer));
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE2, GL_TEXTURE3, GL_TEXTURE4, GL_TEXTURE5}) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(static_cast<GLenum>(activeTexture));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glPopClientAttrib();
    glPopAttrib();
    return true;
}
