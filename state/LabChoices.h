// What the student chose in the blend lab, beside the set-up that the choices make.
#pragma once

#include "BlendSetup.h"

#include <QStringList>

// An alpha factor that follows the colour's factor in effect.
inline constexpr int AsTheColour = -1;

// A choice that does not apply for now (the colour's factors while premultiplied colours bring
// their own) waits and comes back; an alpha factor left "as the colour" follows the colour's.
struct TLabChoices
{
    TBlendFactors Colour;  // the student's own colour factors
    int SourceAlpha = AsTheColour;
    int DestinationAlpha = AsTheColour;
    bool operator==(const TLabChoices&) const = default;
};

// Sets the set-up's colour and alpha factors from the choices and its Premultiplied switch.
void ApplyChoices(const TLabChoices& choices, TBlendSetup& setup);
// The choices that make the set-up's factors, keeping those of before wherever they still do.
TLabChoices ChoicesFor(const TBlendSetup& setup, const TLabChoices& before);

// The parts in which a set-up differs from the examples' own, each in a few words of the current
// language with the factors' and equations' GL words; none for the examples' own. Only what the
// frame uses is named: a method in passes while the set-up lets it draw, and then not the depth
// writes, which its passes do not use.
QStringList SetupDifferences(const TBlendSetup& setup);
