// The order-independent transparency methods in GL: depth peeling (Everitt 2001), dual depth peeling
// (Bavoil and Myers 2008), weighted blended transparency (McGuire and Bavoil 2013) and per-pixel
// fragment lists (Yang et al. 2010), over the fixed-function steps of the examples.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "Oit.h"

#include "ContextObjects.h"
#include "FrameSteps.h"
#include "GLTools.h"
#include "shaders/Shared.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The programs' modes, as the shaders number them, and the program of each.
enum TPassMode {
    PeelFind = OIT_PASS_PEEL_FIND,
    PeelTake = OIT_PASS_PEEL_TAKE,
    DualFind = OIT_PASS_DUAL_FIND,
    DualTake = OIT_PASS_DUAL_TAKE,
    Weigh = OIT_PASS_WEIGH,
    StoreFragments = OIT_PASS_STORE_FRAGMENTS,
};
enum TCompositeMode {
    CompositeLayers = OIT_COMPOSITE_LAYERS,
    CompositeWeighted = OIT_COMPOSITE_WEIGHTED,
    CompositeLists = OIT_COMPOSITE_LISTS,
    CompositeFront = OIT_COMPOSITE_FRONT,
};
constexpr TProgram PassPrograms[] = {TProgram::PeelFind, TProgram::PeelTake, TProgram::DualFind,
                                     TProgram::DualTake, TProgram::Weigh,    TProgram::StoreFragments};
constexpr TProgram CompositePrograms[] = {TProgram::CompositeLayers, TProgram::CompositeWeighted, TProgram::CompositeLists,
                                          TProgram::CompositeFront};
static_assert(PassPrograms[StoreFragments] == TProgram::StoreFragments && CompositePrograms[CompositeLists] == TProgram::CompositeLists &&
              CompositePrograms[CompositeFront] == TProgram::CompositeFront);

constexpr GLuint NoKey = OIT_NO_KEY;
constexpr GLuint NoNode = OIT_NO_NODE;
static_assert(OIT_MAX_LIST == MaximumListBudget, "a list sorts all that its budget keeps");
static_assert(OIT_WEIGHT_BY_DISTANCE == WeightEquations[0] && OIT_WEIGHT_BY_DEPTH == WeightEquations[1]);
static_assert(OIT_DEPTH_NEVER == GL_NEVER && OIT_DEPTH_LESS == GL_LESS && OIT_DEPTH_EQUAL == GL_EQUAL &&
              OIT_DEPTH_LEQUAL == GL_LEQUAL && OIT_DEPTH_GREATER == GL_GREATER && OIT_DEPTH_NOTEQUAL == GL_NOTEQUAL &&
              OIT_DEPTH_GEQUAL == GL_GEQUAL, "the passes test GL's own depth functions");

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

// A window rectangle: x, y, width, height.
struct TRect
{
    GLint X = 0, Y = 0;
    GLsizei Width = 0, Height = 0;
    bool Empty() const { return Width <= 0 || Height <= 0; }
};

} // namespace

namespace {

// The names that are not 0 among these.
std::vector<GLuint> Made(std::initializer_list<GLuint> names)
{
    std::vector<GLuint> made;
    for (const GLuint name : names)
        if (name != 0)
            made.push_back(name);
    return made;
}

} // namespace

std::vector<GLuint> OitTextures(const TOitObjects& objects)
{
    const TOitObjects::TTargets& targets = objects.Targets;
    return Made({targets.OpaqueDepth, targets.OpaqueColour, targets.Front, targets.Back, targets.Revealage, targets.Keys[0],
                 targets.Keys[1], targets.Keys[2], targets.Keys[3], targets.Heads, targets.Counts});
}

std::vector<GLuint> OitFramebuffers(const TOitObjects& objects)
{
    return Made({objects.Targets.Framebuffer});
}

std::vector<GLuint> OitBuffers(const TOitObjects& objects)
{
    return Made({objects.Targets.Counter, objects.Targets.Nodes});
}

void DeleteOitTargets(TOitObjects& objects)
{
    const std::vector<GLuint> textures = OitTextures(objects);
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    glDeleteFramebuffers(1, &objects.Targets.Framebuffer);
    const std::vector<GLuint> buffers = OitBuffers(objects);
    glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    objects.Targets = {};
}

namespace {

// Targets at least width x height. Expects attributes and framebuffer bindings saved by the
// caller: it leaves textures bound on units 1 to 5 and the framebuffer bound.
void MakeTargets(TOitObjects& objects, int width, int height)
{
    if (objects.Targets.Framebuffer != 0 && width <= objects.Targets.Width && height <= objects.Targets.Height)
        return;
    width = std::max(width, objects.Targets.Width);
    height = std::max(height, objects.Targets.Height);
    DeleteOitTargets(objects);
    objects.Targets.Width = width;
    objects.Targets.Height = height;
    glActiveTexture(GL_TEXTURE0 + OIT_OPAQUE_DEPTH_UNIT);
    objects.Targets.OpaqueDepth = MakeTexture(GL_DEPTH_COMPONENT24, width, height);
    glActiveTexture(GL_TEXTURE0 + OIT_OPAQUE_COLOUR_UNIT);
    objects.Targets.OpaqueColour = MakeTexture(GL_RGBA8, width, height);
    glActiveTexture(GL_TEXTURE0 + OIT_FRONT_UNIT);
    objects.Targets.Front = MakeTexture(GL_RGBA32F, width, height);
    glActiveTexture(GL_TEXTURE0 + OIT_BACK_UNIT);
    objects.Targets.Back = MakeTexture(GL_RGBA32F, width, height);
    objects.Targets.Revealage = MakeTexture(GL_R32F, width, height);
    glActiveTexture(GL_TEXTURE0 + OIT_LAST_UNIT);
    for (GLuint& key : objects.Targets.Keys)
        key = MakeTexture(GL_R32UI, width, height);
    objects.Targets.Heads = MakeTexture(GL_R32UI, width, height);
    objects.Targets.Counts = MakeTexture(GL_R32UI, width, height);
    glGenFramebuffers(1, &objects.Targets.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, objects.Targets.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, objects.Targets.Front, 0);
    glGenBuffers(1, &objects.Targets.Counter);
    glBindBuffer(GL_ATOMIC_COUNTER_BUFFER, objects.Targets.Counter);
    const GLuint zero = 0;
    glBufferData(GL_ATOMIC_COUNTER_BUFFER, sizeof zero, &zero, GL_DYNAMIC_COPY);
    glBindBuffer(GL_ATOMIC_COUNTER_BUFFER, 0);
}

// Whether the context's driver has the extension.
bool HasExtension(const char* name)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint at = 0; at < count; ++at) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(at)));
        if (extension != nullptr && std::string_view(extension) == name)
            return true;
    }
    return false;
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

std::vector<TProgram> OitProgramsOf(TOitMethod method)
{
    switch (method) {
    case TOitMethod::Peel:
        return {PassPrograms[PeelFind], PassPrograms[PeelTake], CompositePrograms[CompositeFront]};
    case TOitMethod::DualPeel:
        return {PassPrograms[DualFind], PassPrograms[DualTake], CompositePrograms[CompositeLayers]};
    case TOitMethod::Weighted:
        return {PassPrograms[Weigh], CompositePrograms[CompositeWeighted]};
    case TOitMethod::Lists:
        return {PassPrograms[StoreFragments], CompositePrograms[CompositeLists]};
    default:
        return {};
    }
}

bool OitProgramsReady(TContextObjects& context, TOitMethod method)
{
    const std::vector<TProgram> programs = OitProgramsOf(method);
    bool ready = !programs.empty();
    // Each is tried, so that every refusal is on record with its log.
    for (const TProgram program : programs)
        ready = context.Program(program) != 0 && ready;
    return ready;
}

void SetOitFault(int fault)
{
    oitFault = fault;
}

bool DrawTransparentInPasses(const TOitSetup& oit, TContextObjects& context, std::span<const TFrameStep* const> steps,
                             const std::function<void(const TFrameStep&)>& drawStep)
{
    if (!OitProgramsReady(context, oit.Method))
        return false;
    TOitObjects& objects = context.Oit();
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
        const GLuint passProgram = context.Program(PassPrograms[mode]);
        pass.Program = passProgram;
        glUseProgram(passProgram);
        glUniform1i(glGetUniformLocation(passProgram, "opaqueDepth"), OIT_OPAQUE_DEPTH_UNIT);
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

    // The opaque depth and picture, as the methods' inputs; the composite reads the picture from the
    // frame's framebuffer itself where GL has framebuffer fetch. The passes test against a copy of the
    // depth in their programs: GL's own test, with the frame's depth buffer attached, decides
    // otherwise at a few pixels where a transparent and an opaque polygon meet, which would change
    // the pictures.
    if (!objects.FramebufferFetch)
        objects.FramebufferFetch = HasExtension(ProgramExtension(TProgram::CompositeLayers));
    const bool peel = oit.Method == TOitMethod::Peel;
    const bool weighted = oit.Method == TOitMethod::Weighted;
    const bool lists = oit.Method == TOitMethod::Lists;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    const std::pair<GLenum, GLuint> sampled[] = {{GL_TEXTURE0 + OIT_OPAQUE_DEPTH_UNIT, objects.Targets.OpaqueDepth},
                                                 {GL_TEXTURE0 + OIT_OPAQUE_COLOUR_UNIT, objects.Targets.OpaqueColour},
                                                 {GL_TEXTURE0 + OIT_FRONT_UNIT, objects.Targets.Front},
                                                 {GL_TEXTURE0 + OIT_BACK_UNIT, weighted ? objects.Targets.Revealage : objects.Targets.Back}};
    for (const auto& [unit, texture] : sampled) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    for (const GLenum unit : {GL_TEXTURE0 + OIT_OPAQUE_DEPTH_UNIT, GL_TEXTURE0 + OIT_OPAQUE_COLOUR_UNIT}) {
        if (unit == GL_TEXTURE0 + OIT_OPAQUE_COLOUR_UNIT && *objects.FramebufferFetch)
            continue;
        glActiveTexture(unit);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, bounds.X, bounds.Y, bounds.X, bounds.Y, bounds.Width, bounds.Height);
    }
    glActiveTexture(GL_TEXTURE0 + OIT_LAST_UNIT);
    glBindTexture(GL_TEXTURE_2D, 0);

    // The method's own targets: front layers (peeling), front and back layers (dual peeling), or
    // the weighted sums and the revealage; lists draw into none. Only those it takes are cleared.
    glBindFramebuffer(GL_FRAMEBUFFER, objects.Targets.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D,
                           weighted ? objects.Targets.Revealage : objects.Targets.Back, 0);
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    const GLsizei targetsDrawn = lists ? 0 : peel ? 1 : 2;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Layers start empty with all of the background let through; the revealage starts at 1.
    const GLfloat clearFront[4] = {0.0F, 0.0F, 0.0F, weighted ? 0.0F : 1.0F};
    const GLfloat clearBack[4] = {weighted ? 1.0F : 0.0F, weighted ? 1.0F : 0.0F, weighted ? 1.0F : 0.0F, 1.0F};
    if (targetsDrawn > 0) {
        glDrawBuffers(targetsDrawn, both);
        glClearBufferfv(GL_COLOR, 0, clearFront);
    }
    if (targetsDrawn > 1)
        glClearBufferfv(GL_COLOR, 1, clearBack);

    std::array<GLuint, 4> keys = objects.Targets.Keys;
    const auto runPass = [&](TPassMode mode, bool colour) {
        usePass(mode);
        pass.Order = 0;
        if (colour && targetsDrawn > 0) {
            glDrawBuffers(targetsDrawn, both);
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

    GLint compositeMode = peel ? CompositeFront : CompositeLayers;
    if (oit.Method == TOitMethod::Peel || oit.Method == TOitMethod::DualPeel) {
        // Keys on units 0 and 1 are being found; units 2 and 3 hold the layer found last, which a
        // pass takes while it finds the next behind it: N + 1 passes for N layers.
        const bool dual = oit.Method == TOitMethod::DualPeel;
        const auto bindKeys = [&] {
            const GLuint images[] = {OIT_NEAR_KEYS_IMAGE, OIT_FAR_KEYS_IMAGE, OIT_PREVIOUS_NEAR_IMAGE, OIT_PREVIOUS_FAR_IMAGE};
            for (std::size_t key = 0; key < keys.size(); ++key)
                glBindImageTexture(images[key], keys[key], 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32UI);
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
        glBindBufferBase(GL_ATOMIC_COUNTER_BUFFER, OIT_COUNTER_BUFFER, objects.Targets.Counter);
        glDisable(GL_BLEND);
        glBindImageTexture(OIT_HEADS_IMAGE, objects.Targets.Heads, 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32UI);
        glBindImageTexture(OIT_COUNTS_IMAGE, objects.Targets.Counts, 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32UI);
        budget = static_cast<GLuint>(oit.Number);
        for (;;) {
            if (objects.Targets.Nodes == 0) {
                glGenBuffers(1, &objects.Targets.Nodes);
                objects.Targets.NodeCapacity = std::max<GLuint>(objects.Targets.NodeCapacity, 1U);
                glBindBuffer(GL_SHADER_STORAGE_BUFFER, objects.Targets.Nodes);
                glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(objects.Targets.NodeCapacity) * 16, nullptr,
                             GL_DYNAMIC_COPY);
            }
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, OIT_NODES_BUFFER, objects.Targets.Nodes);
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
    const GLuint composite = context.Program(CompositePrograms[compositeMode]);
    glUseProgram(composite);
    glUniform1i(glGetUniformLocation(composite, "opaqueColour"), OIT_OPAQUE_COLOUR_UNIT);
    glUniform1i(glGetUniformLocation(composite, "front"), OIT_FRONT_UNIT);
    glUniform1i(glGetUniformLocation(composite, "back"), OIT_BACK_UNIT);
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
    for (GLuint unit = 0; unit < OIT_IMAGES; ++unit)
        glBindImageTexture(unit, 0, 0, GL_FALSE, 0, GL_READ_ONLY, GL_R32UI);
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, OIT_NODES_BUFFER, 0);
    glBindBufferBase(GL_ATOMIC_COUNTER_BUFFER, OIT_COUNTER_BUFFER, 0);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(storageBuffer));
    glBindBuffer(GL_ATOMIC_COUNTER_BUFFER, static_cast<GLuint>(counterBuffer));
    for (GLenum unit = GL_TEXTURE0 + OIT_OPAQUE_DEPTH_UNIT; unit <= GL_TEXTURE0 + OIT_LAST_UNIT; ++unit) {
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
