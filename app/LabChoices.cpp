// The blend lab's choices and the factors they make.
#include "LabChoices.h"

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
