// The GL calls behind each drawing step of a view's frame: the executor's state calls for each step of its list.
#include "LessonCalls.h"

#include "BlendSetup.h"
#include "DrawSteps.h"
#include "Language.h"
#include "FrameSteps.h"
#include "PixelReport.h"
#include "RenderSnapshot.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <QStringList>

#include <optional>
#include <vector>

namespace {

// What a scene step draws with: the executor's state calls for its depth and blending, and a
// body's faces, each where it is seen, which the list holds as steps of their own.
struct TStepState
{
    TDrawStep Step = TDrawStep::Title;
    float Alpha = 1.0F;
    TStepGlState Gl;
    std::vector<std::optional<TFaceDirection>> Faces;
};

// The list's scene steps, a cube's faces joined into one.
std::vector<TStepState> SceneStates(const TFrameSteps& frame)
{
    std::vector<TStepState> states;
    for (const TFrameStep& step : frame.Steps) {
        if (step.Kind != TStepKind::Body)
            continue;
        if (step.Face >= 1 && !states.empty() && states.back().Step == step.Step && !states.back().Faces.empty()) {
            states.back().Faces.push_back(step.Seen);
            continue;
        }
        TStepState state{step.Step, step.Alpha, StepGlState(step, frame.Blend), {}};
        if (step.Face >= 1)
            state.Faces.push_back(step.Seen);
        states.push_back(state);
    }
    return states;
}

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
QStringList CallsBetween(const TStepGlState* before, const TStepGlState& now)
{
    QStringList calls;
    const auto changed = [&](auto member) { return before == nullptr || before->*member != now.*member; };
    // sRGB is off unless asked for, as in any frame: only turning it on is news.
    if (before == nullptr ? now.Srgb : changed(&TStepGlState::Srgb))
        calls << Switch(now.Srgb, "GL_FRAMEBUFFER_SRGB");
    if (changed(&TStepGlState::DepthTest))
        calls << Switch(now.DepthTest, "GL_DEPTH_TEST");
    if (now.DepthTest && (changed(&TStepGlState::DepthFunction) || changed(&TStepGlState::DepthTest)))
        calls << QStringLiteral("glDepthFunc(%1);").arg(DepthFunctionName(now.DepthFunction));
    if (changed(&TStepGlState::DepthWrite))
        calls << QStringLiteral("glDepthMask(%1);").arg(now.DepthWrite ? QStringLiteral("GL_TRUE") : QStringLiteral("GL_FALSE"));
    if (changed(&TStepGlState::Blend))
        calls << Switch(now.Blend, "GL_BLEND");
    if (!now.Blend)
        return calls;
    const bool wasBlending = before != nullptr && before->Blend;
    const bool factorsChanged = !wasBlending || changed(&TStepGlState::Source) || changed(&TStepGlState::Destination) ||
                                changed(&TStepGlState::SourceAlpha) || changed(&TStepGlState::DestinationAlpha);
    if (factorsChanged && now.Source == now.SourceAlpha && now.Destination == now.DestinationAlpha)
        calls << QStringLiteral("glBlendFunc(%1, %2);")
                     .arg(EnumName(BlendFactorChoices, now.Source), EnumName(BlendFactorChoices, now.Destination));
    else if (factorsChanged)
        calls << QStringLiteral("glBlendFuncSeparate(%1, %2, %3, %4);")
                     .arg(EnumName(BlendFactorChoices, now.Source), EnumName(BlendFactorChoices, now.Destination),
                          EnumName(BlendFactorChoices, now.SourceAlpha), EnumName(BlendFactorChoices, now.DestinationAlpha));
    const bool equationChanged = !wasBlending || changed(&TStepGlState::Equation) || changed(&TStepGlState::EquationAlpha);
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

} // namespace

QString RecordedCalls(TOffscreenRenderer& renderer, const TSnapshotView& view)
{
    const std::vector<TStepState> states = SceneStates(SnapshotSteps(renderer, view));
    QStringList lines;
    const TStepGlState* before = nullptr;
    for (const TStepState& state : states) {
        lines << CallsBetween(before, state.Gl) << DrawnComment(state);
        before = &state.Gl;
    }
    return lines.join('\n');
}
