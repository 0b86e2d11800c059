// The order-independent transparency methods in GL: depth peeling (Everitt 2001), dual depth peeling
// (Bavoil and Myers 2008), weighted blended transparency (McGuire and Bavoil 2013) and per-pixel
// fragment lists (Yang et al. 2010), over the fixed-function steps of the examples.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "Oit.h"

#include "DrawObserver.h"
#include "GLTools.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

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
    int Order = 0;  // counts the steps and parts of one pass, the same in every pass
};
TPassState* activePass = nullptr;

void SetOrderUniform()
{
    // The earlier drawn lies behind at equal depth: its key is the larger one.
    const GLuint order = 255U - static_cast<GLuint>(std::min(activePass->Order, 254));
    glUniform1ui(glGetUniformLocation(activePass->Program, "order"), order);
}

// Hears the parts of a body, each of which has its own drawing order.
class TPartCounter : public GLTools::TDrawObserver
{
public:
    void Step(int, float) override {}
    void Part(int part) override
    {
        if (activePass != nullptr && part > 0) {
            ++activePass->Order;
            SetOrderUniform();
        }
    }
};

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

void ClearKeys(GLuint texture, GLuint value)
{
    glClearTexImage(texture, 0, GL_RED_INTEGER, GL_UNSIGNED_INT, &value);
}

void BindKeys(GLuint unit, GLuint texture)
{
    glBindImageTexture(unit, texture, 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32UI);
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
constexpr const char* PassesSource = R"(#version 430 compatibility
uniform int mode;
uniform uint order;
uniform bool inPlane;
uniform int depthFunc;
uniform int weightEquation;
uniform uint budget;
uniform uint capacity;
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
        if (key != imageLoad(nearKeys, p).x)
            discard;
        front = vec4(colour * alpha, alpha);
    } else if (mode == 2) {
        if (key <= imageLoad(previousNear, p).x || key >= imageLoad(previousFar, p).x)
            discard;
        imageAtomicMin(nearKeys, p, key);
        imageAtomicMax(farKeys, p, key);
        discard;
    } else if (mode == 3) {
        uint near = imageLoad(nearKeys, p).x;
        uint far = imageLoad(farKeys, p).x;
        if (key == near)
            front = vec4(colour * alpha, alpha);
        else if (key == far)
            back = vec4(colour, alpha);
        else
            discard;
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
constexpr const char* CompositeSource = R"(#version 430 compatibility
uniform int mode;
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

} // namespace

TOitPrograms MakeOitPrograms()
{
    return {GLTools::MakeFragmentProgram(PassesSource), GLTools::MakeFragmentProgram(CompositeSource)};
}

void ReleaseOitPrograms(TOitPrograms& programs)
{
    if (programs.Passes != 0)
        glDeleteProgram(programs.Passes);
    if (programs.Composite != 0)
        glDeleteProgram(programs.Composite);
    programs = {};
}

bool InTransparentPass()
{
    return activePass != nullptr;
}

void BeginTransparentStep(bool inScenePlane)
{
    if (activePass == nullptr)
        return;
    ++activePass->Order;
    SetOrderUniform();
    const GLuint program = activePass->Program;
    glUniform1i(glGetUniformLocation(program, "inPlane"), inScenePlane ? 1 : 0);
    GLint function = GL_ALWAYS;
    if (glIsEnabled(GL_DEPTH_TEST))
        glGetIntegerv(GL_DEPTH_FUNC, &function);
    glUniform1i(glGetUniformLocation(program, "depthFunc"), function == GL_ALWAYS ? 0 : function);
    // The opaque depth stays as the opaque parts left it; the method tests against it itself.
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
}

void SetOitFault(int fault)
{
    oitFault = fault;
}

bool DrawTransparentInPasses(const TOitSetup& oit, const TOitPrograms& programs,
                             const std::function<void()>& drawTransparent)
{
    if (programs.Passes == 0 || programs.Composite == 0)
        return false;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[0] + viewport[2];
    const int height = viewport[1] + viewport[3];
    if (width <= 0 || height <= 0)
        return true;

    // What is bound now, to be bound again at the end.
    GLint drawFramebuffer = 0, readFramebuffer = 0, readBuffer = 0, drawBuffer = 0, program = 0, activeTexture = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_DRAW_BUFFER0, &drawBuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);

    // The opaque picture and depth, as the methods' inputs.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    glActiveTexture(GL_TEXTURE1);
    const GLuint opaqueDepth = MakeTexture(GL_DEPTH_COMPONENT24, width, height);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    glActiveTexture(GL_TEXTURE2);
    const GLuint opaqueColour = MakeTexture(GL_RGBA8, width, height);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);

    // The method's own targets: front (and back) layers, or the weighted sums and the revealage.
    glActiveTexture(GL_TEXTURE3);
    const GLuint front = MakeTexture(GL_RGBA32F, width, height);
    glActiveTexture(GL_TEXTURE4);
    const GLuint back = MakeTexture(GL_RGBA32F, width, height);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, front, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, back, 0);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, both);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    const bool weighted = oit.Method == TOitMethod::Weighted;
    // Layers start empty with all of the background let through; the revealage starts at 1.
    const GLfloat clearFront[4] = {0.0F, 0.0F, 0.0F, weighted ? 0.0F : 1.0F};
    const GLfloat clearBack[4] = {weighted ? 1.0F : 0.0F, weighted ? 1.0F : 0.0F, weighted ? 1.0F : 0.0F, 1.0F};
    glClearBufferfv(GL_COLOR, 0, clearFront);
    glClearBufferfv(GL_COLOR, 1, clearBack);

    // Key images live on a unit of their own, so that units 1 to 4 keep the textures sampled.
    glActiveTexture(GL_TEXTURE5);
    std::array<GLuint, 4> keys{};
    for (GLuint& key : keys)
        key = MakeTexture(GL_R32UI, width, height);
    GLuint heads = 0, counts = 0, counter = 0, nodes = 0;

    TPassState pass;
    pass.Program = programs.Passes;
    glUseProgram(programs.Passes);
    glUniform1i(glGetUniformLocation(programs.Passes, "opaqueDepth"), 1);
    glUniform1i(glGetUniformLocation(programs.Passes, "weightEquation"), oit.Number);
    TPartCounter parts;
    GLTools::TDrawObserver* observerBefore = GLTools::DrawObserver();
    GLTools::DrawObserver() = &parts;
    activePass = &pass;
    const auto runPass = [&](TPassMode mode, bool colour) {
        glUniform1i(glGetUniformLocation(programs.Passes, "mode"), mode);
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
    // Peeling keeps the last layer's key in previous (unit 2, and unit 3 for the far side).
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
        const bool dual = oit.Method == TOitMethod::DualPeel;
        ClearKeys(keys[2], 0U);
        ClearKeys(keys[3], NoKey);
        for (int layer = 0; layer < oit.Number; ++layer) {
            ClearKeys(keys[0], NoKey);
            ClearKeys(keys[1], 0U);
            for (GLuint unit = 0; unit < 4; ++unit)
                BindKeys(unit, keys[unit]);
            glDisable(GL_BLEND);
            runPass(dual ? DualFind : PeelFind, false);
            const bool skipped = oitFault == 1 && !dual && layer == 1;
            if (!skipped) {
                setUpBlending(PeelTake);
                runPass(dual ? DualTake : PeelTake, true);
            }
            // This pass's nearest and farthest keys bound the next pass.
            std::swap(keys[0], keys[2]);
            std::swap(keys[1], keys[3]);
        }
    } else if (weighted) {
        setUpBlending(Weigh);
        runPass(Weigh, true);
        compositeMode = CompositeWeighted;
    } else if (oit.Method == TOitMethod::Lists) {
        // A counting pass sizes the pool; each pixel then keeps at most its budget of fragments.
        glGenBuffers(1, &counter);
        glBindBufferBase(GL_ATOMIC_COUNTER_BUFFER, 0, counter);
        const GLuint zero = 0;
        glBufferData(GL_ATOMIC_COUNTER_BUFFER, sizeof zero, &zero, GL_DYNAMIC_COPY);
        glDisable(GL_BLEND);
        runPass(CountFragments, false);
        GLuint total = 0;
        glGetBufferSubData(GL_ATOMIC_COUNTER_BUFFER, 0, sizeof total, &total);
        glBufferSubData(GL_ATOMIC_COUNTER_BUFFER, 0, sizeof zero, &zero);
        glGenBuffers(1, &nodes);
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, nodes);
        glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(std::max<GLuint>(total, 1U)) * 16, nullptr,
                     GL_DYNAMIC_COPY);
        heads = MakeTexture(GL_R32UI, width, height);
        counts = MakeTexture(GL_R32UI, width, height);
        ClearKeys(heads, NoNode);
        ClearKeys(counts, 0U);
        BindKeys(4, heads);
        BindKeys(5, counts);
        glUniform1ui(glGetUniformLocation(programs.Passes, "budget"), static_cast<GLuint>(oit.Number));
        glUniform1ui(glGetUniformLocation(programs.Passes, "capacity"), std::max<GLuint>(total, 1U));
        runPass(StoreFragments, false);
        compositeMode = CompositeLists;
    }
    activePass = nullptr;
    GLTools::DrawObserver() = observerBefore;

    // The composite over the opaque picture, in the frame's own framebuffer, alpha untouched.
    const std::pair<GLenum, GLuint> sampled[] = {
        {GL_TEXTURE1, opaqueDepth}, {GL_TEXTURE2, opaqueColour}, {GL_TEXTURE3, front}, {GL_TEXTURE4, back}};
    for (const auto& [unit, texture] : sampled) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glDrawBuffer(static_cast<GLenum>(drawBuffer));
    glUseProgram(programs.Composite);
    glUniform1i(glGetUniformLocation(programs.Composite, "mode"), compositeMode);
    glUniform1i(glGetUniformLocation(programs.Composite, "opaqueColour"), 2);
    glUniform1i(glGetUniformLocation(programs.Composite, "front"), 3);
    glUniform1i(glGetUniformLocation(programs.Composite, "back"), 4);
    glUniform1i(glGetUniformLocation(programs.Composite, "keepNearest"), oitFault == 2 ? 1 : 0);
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
    for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE2, GL_TEXTURE3, GL_TEXTURE4, GL_TEXTURE5}) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(static_cast<GLenum>(activeTexture));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glDeleteFramebuffers(1, &framebuffer);
    const GLuint textures[] = {opaqueDepth, opaqueColour, front, back, keys[0], keys[1], keys[2], keys[3]};
    glDeleteTextures(static_cast<GLsizei>(std::size(textures)), textures);
    if (heads != 0)
        glDeleteTextures(1, &heads);
    if (counts != 0)
        glDeleteTextures(1, &counts);
    if (nodes != 0)
        glDeleteBuffers(1, &nodes);
    if (counter != 0)
        glDeleteBuffers(1, &counter);
    glPopClientAttrib();
    glPopAttrib();
    return true;
}
