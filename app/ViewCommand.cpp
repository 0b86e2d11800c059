// The snapshot tool's words for a frame of the window, and the status line.
#include "ViewCommand.h"

#include "Choices.h"

#include <algorithm>
#include <cmath>

namespace {

// The item of a radio group whose handler gives the state's value: the frame's own, not the
// controls', which may have changed since.
template <typename Same>
const TChoice* ItemThatGives(std::span<const TChoice> choices, void (*select)(TViewState&, int), const TViewState& shown,
                             Same same)
{
    for (const TChoice& choice : choices) {
        TViewState probe = shown;
        select(probe, choice.Code);
        if (same(probe, shown))
            return &choice;
    }
    return &choices.front();
}

const TChoice* MotionOf(const TViewState& state)
{
    return ItemThatGives(MotionChoices, SelectMotion, state, [](const TViewState& a, const TViewState& b) {
        return a.Rotating == b.Rotating && a.RotAxis.X == b.RotAxis.X && a.RotAxis.Y == b.RotAxis.Y && a.RotAxis.Z == b.RotAxis.Z;
    });
}

const TChoice* ViewOf(const TViewState& state)
{
    return ItemThatGives(ViewChoices, SelectViewpoint, state, [](const TViewState& a, const TViewState& b) {
        return a.Eye.X == b.Eye.X && a.Eye.Y == b.Eye.Y && a.Eye.Z == b.Eye.Z;
    });
}

QString Number(double value)
{
    // As short as it reads back: a float's nine digits, a step of 0,25 its two.
    return QString::number(value, 'g', 9);
}

QString FactorPair(const TBlendFactors& factors)
{
    return BlendWord(BlendFactorChoices, factors.Source) + ',' + BlendWord(BlendFactorChoices, factors.Destination);
}

} // namespace

QStringList SnapshotArguments(const TShownFrame& frame, TLanguage language, const QString& output)
{
    const TViewState& state = frame.State;
    QStringList arguments;
    const auto add = [&arguments](const QString& option, const QString& value = {}) {
        arguments << option;
        if (!value.isEmpty())
            arguments << value;
    };
    if (const TChoice* example = ChoiceByCode(ExampleChoices, state.Fall); example != nullptr && example->Code != 0)
        add(QStringLiteral("--example"), Utf8(example->Word));
    if (frame.Spins.Value1 != 0 || frame.Spins.Value2 != 0 || frame.Spins.Value3 != 0)
        add(QStringLiteral("--values"), QStringLiteral("%1,%2,%3").arg(frame.Spins.Value1).arg(frame.Spins.Value2).arg(frame.Spins.Value3));
    const TChoice* motion = MotionOf(state);
    if (motion->Code != 0) {
        add(QStringLiteral("--motion"), Utf8(motion->Word));
        add(QStringLiteral("--angle"), QString::number(static_cast<qlonglong>(state.Angle)));
    }
    if (!state.Perspective)
        add(QStringLiteral("--projection"), Utf8(ProjectionChoices[1].Word));
    if (const TChoice* view = ViewOf(state); view->Code != 0)
        add(QStringLiteral("--view"), Utf8(view->Word));
    if (state.AxesOn)
        add(QStringLiteral("--axes"));
    add(QStringLiteral("--size"), QStringLiteral("%1x%2").arg(frame.Size.width()).arg(frame.Size.height()));
    if (frame.Scale != 1.0)
        add(QStringLiteral("--scale"), Number(frame.Scale));
    if (state.Magnification != 1.0)
        add(QStringLiteral("--magnify"), Number(state.Magnification));

    const TBlendSetup& blend = frame.Blend;
    const TBlendSetup examples;
    if (blend.Premultiplied)
        add(QStringLiteral("--premultiplied"));
    else if (blend.Colour != examples.Colour)
        add(QStringLiteral("--blend"), FactorPair(blend.Colour));
    if (blend.Alpha)
        add(QStringLiteral("--blend-alpha"), FactorPair(*blend.Alpha));
    if (blend.Equation != examples.Equation || blend.EquationAlpha != examples.EquationAlpha) {
        QString equations = BlendWord(BlendEquationChoices, blend.Equation);
        if (blend.EquationAlpha != blend.Equation)
            equations += ',' + BlendWord(BlendEquationChoices, blend.EquationAlpha);
        add(QStringLiteral("--equation"), equations);
    }
    if (blend.Constant != examples.Constant) {
        QStringList channels;
        for (const float channel : blend.Constant)
            channels << Number(channel);
        add(QStringLiteral("--blend-color"), channels.join(','));
    }
    if (!blend.DepthWrite)
        add(QStringLiteral("--depth-write"), Utf8(DepthWriteChoices[1].Word));
    if (blend.Sorted)
        add(QStringLiteral("--order"), Utf8(OrderChoices[1].Word));
    if (blend.Srgb)
        add(QStringLiteral("--srgb"));
    // A method in passes draws only what blends as the examples do; under another blending the
    // frame is drawn as drawn, and so is the tool's picture without the method.
    if (blend.Oit.Method != TOitMethod::Drawn && (!blend.Oit.InPasses() || BlendsAsTheExamples(blend)))
        add(QStringLiteral("--oit"), OitWord(blend.Oit));
    if (language != TLanguage::German)
        add(QStringLiteral("--lang"), LanguageWord(language));
    arguments << output;
    return arguments;
}

QString SnapshotCommand(const TShownFrame& frame, TLanguage language, const QString& output)
{
    return QStringLiteral("morventa-snapshot ") + SnapshotArguments(frame, language, output).join(' ');
}

QString MagnificationText(double magnification)
{
    return LanguageLocale().toString(magnification, 'g', 3);
}

QString StatusText(const TShownFrame& frame)
{
    const TViewState& state = frame.State;
    const TChoice* example = ChoiceByCode(ExampleChoices, state.Fall);
    // Short enough to stand whole at a zoom of 2 on a projector's 1920 pixels, the magnification
    // next to the example, where the class looks first.
    QStringList parts{example != nullptr ? ChoiceLabel(*example) : QString()};
    if (state.Magnification != 1.0)
        parts << Translated("TForm1", "Vergr\xC3\xB6\xC3\x9F" "erung %1\xC3\x97").arg(MagnificationText(state.Magnification));
    parts << QStringLiteral("Value1 = %1, Value2 = %2, Value3 = %3").arg(frame.Spins.Value1).arg(frame.Spins.Value2).arg(frame.Spins.Value3)
          << ChoiceText(*MotionOf(state)) << Translated("TForm1", "Winkel %1\xC2\xB0").arg(static_cast<qlonglong>(state.Angle));
    return parts.join(QStringLiteral("  \u00b7  "));
}

double SteppedMagnification(double magnification, int steps)
{
    // On the grid of steps, so that a magnification from elsewhere comes back onto it.
    const double stepped = std::round(magnification / MagnificationStep + steps) * MagnificationStep;
    return std::clamp(stepped, MinimumMagnification, MaximumMagnification);
}
