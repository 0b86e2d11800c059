// The GL calls behind each drawing step of a view's frame, read from GL while the frame draws.
#include "LessonCalls.h"

#include "BlendSetup.h"
#include "DrawSteps.h"
#include "Language.h"
#include "PixelHistory.h"
#include "PixelReport.h"
#include "RenderSnapshot.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <QStringList>

#include <optional>
#include <vector>

namespace {

// What a step draws with, as GL holds it when the step is announced.
struct TStepState
{
    TDrawStep Step = TDrawStep::Title;
    float Alpha = 1.0F;
    bool DepthTest = false;
    int DepthFunction = GL_LESS;
    bool DepthWrite = true;
    bool Blend = false;
    int Source = GL_ONE, Destination = GL_ZERO, SourceAlpha = GL_ONE, DestinationAlpha = GL_ZERO;
    int Equation = GL_FUNC_ADD, EquationAlpha = GL_FUNC_ADD;
    bool Srgb = false;
    std::vector<std::optional<TFaceDirection>> Faces;  // a body's parts, as drawn, each where it is seen

    bool operator==(const TStepState&) const = default;
};

class TStateRecorder : public GLTools::TDrawObserver
{
public:
    void Step(int step, float alpha) override
    {
        TStepState state;
        state.Step = static_cast<TDrawStep>(step);
        state.Alpha = alpha;
        state.DepthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
        state.Blend = glIsEnabled(GL_BLEND) == GL_TRUE;
        state.Srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB) == GL_TRUE;
        GLboolean mask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        state.DepthWrite = mask == GL_TRUE;
        const std::pair<GLenum, int*> numbers[] = {
            {GL_DEPTH_FUNC, &state.DepthFunction},      {GL_BLEND_SRC_RGB, &state.Source},
            {GL_BLEND_DST_RGB, &state.Destination},     {GL_BLEND_SRC_ALPHA, &state.SourceAlpha},
            {GL_BLEND_DST_ALPHA, &state.DestinationAlpha}, {GL_BLEND_EQUATION_RGB, &state.Equation},
            {GL_BLEND_EQUATION_ALPHA, &state.EquationAlpha},
        };
        for (const auto& [name, value] : numbers) {
            GLint read = 0;
            glGetIntegerv(name, &read);
            *value = read;
        }
        Steps.push_back(state);
    }
    void Part(int part) override
    {
        if (!Steps.empty())
            Steps.back().Faces.push_back(SeenCubeFace(part));
    }
    std::vector<TStepState> Steps;
};

// GL's depth functions by name: only their enum names are written.
struct TDepthFunctionRow
{
    int Code;
    const char* Name;
};
constexpr TDepthFunctionRow DepthFunctionRows[] = {
    {GL_NEVER, "GL_NEVER"}, {GL_LESS, "GL_LESS"},       {GL_EQUAL, "GL_EQUAL"},   {GL_LEQUAL, "GL_LEQUAL"},
    {GL_GREATER, "GL_GREATER"}, {GL_NOTEQUAL, "GL_NOTEQUAL"}, {GL_GEQUAL, "GL_GEQUAL"}, {GL_ALWAYS, "GL_ALWAYS"},
};

QString DepthFunctionName(int code)
{
    for (const TDepthFunctionRow& row : DepthFunctionRows)
        if (row.Code == code)
            return QString::fromLatin1(row.Name);
    return QString::number(code);
}

// A factor's or equation's enum name from the blend lab's table: its word in capitals with
// underscores; the arithmetic equations carry GL's FUNC_.
QString EnumName(std::span<const TChoice> choices, int code, bool equation = false)
{
    const QString word = BlendWord(choices, code);
    if (word.isEmpty())
        return QString::number(code);
    const QString name = word.toUpper().replace('-', '_');
    return QStringLiteral("GL_") + (equation && code != GL_MIN && code != GL_MAX ? QStringLiteral("FUNC_") : QString()) + name;
}

QString Switch(bool on, const char* capability)
{
    return QStringLiteral("%1(%2);").arg(on ? QStringLiteral("glEnable") : QStringLiteral("glDisable"), QString::fromLatin1(capability));
}

// The calls that take GL from one step's state to the next's; from none, all of them.
QStringList CallsBetween(const TStepState* before, const TStepState& now)
{
    QStringList calls;
    const auto changed = [&](auto member) { return before == nullptr || before->*member != now.*member; };
    // sRGB is off unless asked for, as in any frame: only turning it on is news.
    if (before == nullptr ? now.Srgb : changed(&TStepState::Srgb))
        calls << Switch(now.Srgb, "GL_FRAMEBUFFER_SRGB");
    if (changed(&TStepState::DepthTest))
        calls << Switch(now.DepthTest, "GL_DEPTH_TEST");
    if (now.DepthTest && (changed(&TStepState::DepthFunction) || changed(&TStepState::DepthTest)))
        calls << QStringLiteral("glDepthFunc(%1);").arg(DepthFunctionName(now.DepthFunction));
    if (changed(&TStepState::DepthWrite))
        calls << QStringLiteral("glDepthMask(%1);").arg(now.DepthWrite ? QStringLiteral("GL_TRUE") : QStringLiteral("GL_FALSE"));
    if (changed(&TStepState::Blend))
        calls << Switch(now.Blend, "GL_BLEND");
    if (!now.Blend)
        return calls;
    const bool wasBlending = before != nullptr && before->Blend;
    const bool factorsChanged = !wasBlending || changed(&TStepState::Source) || changed(&TStepState::Destination) ||
                                changed(&TStepState::SourceAlpha) || changed(&TStepState::DestinationAlpha);
    if (factorsChanged && now.Source == now.SourceAlpha && now.Destination == now.DestinationAlpha)
        calls << QStringLiteral("glBlendFunc(%1, %2);")
                     .arg(EnumName(BlendFactorChoices, now.Source), EnumName(BlendFactorChoices, now.Destination));
    else if (factorsChanged)
        calls << QStringLiteral("glBlendFuncSeparate(%1, %2, %3, %4);")
                     .arg(EnumName(BlendFactorChoices, now.Source), EnumName(BlendFactorChoices, now.Destination),
                          EnumName(BlendFactorChoices, now.SourceAlpha), EnumName(BlendFactorChoices, now.DestinationAlpha));
    const bool equationChanged = !wasBlending || changed(&TStepState::Equation) || changed(&TStepState::EquationAlpha);
    if (equationChanged && now.Equation == now.EquationAlpha)
        calls << QStringLiteral("glBlendEquation(%1);").arg(EnumName(BlendEquationChoices, now.Equation, true));
    else if (equationChanged)
        calls << QStringLiteral("glBlendEquationSeparate(%1, %2);")
                     .arg(EnumName(BlendEquationChoices, now.Equation, true), EnumName(BlendEquationChoices, now.EquationAlpha, true));
    return calls;
}

// The comment that names what a step draws: the body and its alpha, and a body's faces in the order
// drawn on a line of their own.
QString DrawnComment(const TStepState& state)
{
    QString drawn = Translated("Lesson", QT_TRANSLATE_NOOP("Lesson", "// zeichnet: %1, Alpha %2"))
                        .arg(Translated("Steps", DrawStepRow(state.Step).Name), AlphaText(state.Alpha));
    if (state.Faces.size() > 1) {
        QStringList faces;
        for (const std::optional<TFaceDirection>& seen : state.Faces)
            faces << (seen ? Translated("Steps", FaceDirectionRow(*seen).Name) : QStringLiteral("?"));
        drawn += '\n' + Translated("Lesson", QT_TRANSLATE_NOOP("Lesson", "//   Fl\u00e4chen in dieser Reihenfolge: %1"))
                             .arg(faces.join(QStringLiteral(", ")));
    }
    return drawn;
}

bool SceneStep(TDrawStep step)
{
    return step != TDrawStep::Title && step != TDrawStep::Captions && step != TDrawStep::Axes;
}

} // namespace

QString RecordedCalls(TOffscreenRenderer& renderer, const TSnapshotView& view)
{
    TStateRecorder recorder;
    RenderObserved(renderer, view, &recorder);
    QStringList lines;
    const TStepState* before = nullptr;
    for (const TStepState& state : recorder.Steps) {
        if (!SceneStep(state.Step))
            continue;
        lines << CallsBetween(before, state) << DrawnComment(state);
        before = &state;
    }
    return lines.join('\n');
}
