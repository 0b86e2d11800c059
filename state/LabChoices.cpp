// The blend lab's choices and the factors they make.
#include "LabChoices.h"

#include "Language.h"

void ApplyChoices(const TLabChoices& choices, TBlendSetup& setup)
{
    setup.Colour = setup.Premultiplied ? PremultipliedFactors : choices.Colour;
    if (choices.SourceAlpha == AsTheColour && choices.DestinationAlpha == AsTheColour)
        setup.Alpha.reset();
    else
        setup.Alpha = TBlendFactors{choices.SourceAlpha == AsTheColour ? setup.Colour.Source : choices.SourceAlpha,
                                    choices.DestinationAlpha == AsTheColour ? setup.Colour.Destination
                                                                            : choices.DestinationAlpha};
}

TLabChoices ChoicesFor(const TBlendSetup& setup, const TLabChoices& before)
{
    TLabChoices choices;
    // Premultiplied colours bring their factors: the student's own wait.
    choices.Colour = setup.Premultiplied ? before.Colour : setup.Colour;
    if (setup.Alpha) {
        // A factor that was "as the colour" and still equals the colour's stays so.
        const auto keep = [](int was, int factor, int colourFactor) {
            return was == AsTheColour && factor == colourFactor ? AsTheColour : factor;
        };
        choices.SourceAlpha = keep(before.SourceAlpha, setup.Alpha->Source, setup.Colour.Source);
        choices.DestinationAlpha = keep(before.DestinationAlpha, setup.Alpha->Destination, setup.Colour.Destination);
        // Both "as the colour" would make no separate alpha factors at all.
        if (choices.SourceAlpha == AsTheColour && choices.DestinationAlpha == AsTheColour)
            choices.SourceAlpha = setup.Alpha->Source;
    }
    return choices;
}

QStringList SetupDifferences(const TBlendSetup& setup)
{
    const TBlendSetup own;
    const auto text = [](const char* source) { return Translated("BlendLab", source); };
    const auto factors = [](const TBlendFactors& pair) {
        return QStringLiteral("%1, %2").arg(BlendWord(BlendFactorChoices, pair.Source),
                                            BlendWord(BlendFactorChoices, pair.Destination));
    };
    QStringList parts;
    // Premultiplied colours bring their factors, which need no second mention.
    if (setup.Premultiplied)
        parts << text(QT_TRANSLATE_NOOP("BlendLab", "vormultipliert"));
    else if (setup.Colour != own.Colour)
        parts << text(QT_TRANSLATE_NOOP("BlendLab", "Farbe %1")).arg(factors(setup.Colour));
    if (setup.Alpha)
        parts << text(QT_TRANSLATE_NOOP("BlendLab", "Alpha %1")).arg(factors(*setup.Alpha));
    if (setup.Equation != own.Equation)
        parts << text(QT_TRANSLATE_NOOP("BlendLab", "Gleichung %1")).arg(BlendWord(BlendEquationChoices, setup.Equation));
    if (setup.EquationAlpha != own.EquationAlpha)
        parts << text(QT_TRANSLATE_NOOP("BlendLab", "Gleichung des Alphas %1"))
                     .arg(BlendWord(BlendEquationChoices, setup.EquationAlpha));
    if (setup.Constant != own.Constant) {
        QStringList channels;
        for (const float channel : setup.Constant)
            channels << LanguageLocale().toString(channel, 'f', 2);
        parts << text(QT_TRANSLATE_NOOP("BlendLab", "konstante Farbe %1")).arg(channels.join(QStringLiteral(" / ")));
    }
    // A method in passes draws only while the set-up blends as the examples; it then draws the
    // transparent steps with depth handling of its own. The title names what the frame uses.
    const bool inPasses = setup.Oit.InPasses() && BlendsAsTheExamples(setup);
    if (setup.DepthWrite != own.DepthWrite && !inPasses)
        parts << ChoiceText(*ChoiceByCode(DepthWriteChoices, setup.DepthWrite ? 1 : 0));
    if (setup.Sorted != own.Sorted)
        parts << ChoiceText(*ChoiceByCode(OrderChoices, setup.Sorted ? 1 : 0));
    if (setup.Srgb != own.Srgb)
        parts << text(QT_TRANSLATE_NOOP("BlendLab", "in linearem Licht (sRGB)"));
    if (setup.Oit != own.Oit && (inPasses || !setup.Oit.InPasses()))
        parts << QStringLiteral("%1 (%2)").arg(ChoiceText(*ChoiceByCode(OitChoices, static_cast<int>(setup.Oit.Method))),
                                                OitWord(setup.Oit));
    return parts;
}
