// The blend set-up of the examples' blended steps: factors, equations, constant colour,
// premultiplied colours, depth writes, drawing order and colour space, with the tables of their words.
#pragma once

#include "Choices.h"
#include "OitMethods.h"

#include <GL/gl.h>

#include <array>
#include <optional>
#include <span>

// Every blend factor of OpenGL 1.4 and later but the SRC1 ones, which need a shader's second
// output. The word is the GL name in lower case with dashes; a sheet's label is the word.
inline constexpr std::array<TChoice, 15> BlendFactorChoices{{
    {"zero", GL_ZERO, QT_TRANSLATE_NOOP("Choices", "Null"), "zero"},
    {"one", GL_ONE, QT_TRANSLATE_NOOP("Choices", "Eins"), "one"},
    {"src-color", GL_SRC_COLOR, QT_TRANSLATE_NOOP("Choices", "Quellfarbe"), "src-color"},
    {"one-minus-src-color", GL_ONE_MINUS_SRC_COLOR, QT_TRANSLATE_NOOP("Choices", "Eins minus Quellfarbe"),
     "one-minus-src-color"},
    {"dst-color", GL_DST_COLOR, QT_TRANSLATE_NOOP("Choices", "Zielfarbe"), "dst-color"},
    {"one-minus-dst-color", GL_ONE_MINUS_DST_COLOR, QT_TRANSLATE_NOOP("Choices", "Eins minus Zielfarbe"),
     "one-minus-dst-color"},
    {"src-alpha", GL_SRC_ALPHA, QT_TRANSLATE_NOOP("Choices", "Quellalpha"), "src-alpha"},
    {"one-minus-src-alpha", GL_ONE_MINUS_SRC_ALPHA, QT_TRANSLATE_NOOP("Choices", "Eins minus Quellalpha"),
     "one-minus-src-alpha"},
    {"dst-alpha", GL_DST_ALPHA, QT_TRANSLATE_NOOP("Choices", "Zielalpha"), "dst-alpha"},
    {"one-minus-dst-alpha", GL_ONE_MINUS_DST_ALPHA, QT_TRANSLATE_NOOP("Choices", "Eins minus Zielalpha"),
     "one-minus-dst-alpha"},
    {"constant-color", GL_CONSTANT_COLOR, QT_TRANSLATE_NOOP("Choices", "konstante Farbe"), "constant-color"},
    {"one-minus-constant-color", GL_ONE_MINUS_CONSTANT_COLOR,
     QT_TRANSLATE_NOOP("Choices", "Eins minus konstante Farbe"), "one-minus-constant-color"},
    {"constant-alpha", GL_CONSTANT_ALPHA, QT_TRANSLATE_NOOP("Choices", "konstantes Alpha"), "constant-alpha"},
    {"one-minus-constant-alpha", GL_ONE_MINUS_CONSTANT_ALPHA,
     QT_TRANSLATE_NOOP("Choices", "Eins minus konstantes Alpha"), "one-minus-constant-alpha"},
    {"src-alpha-saturate", GL_SRC_ALPHA_SATURATE, QT_TRANSLATE_NOOP("Choices", "Quellalpha ges\xC3\xA4ttigt"),
     "src-alpha-saturate"},
}};

inline constexpr std::array<TChoice, 5> BlendEquationChoices{{
    {"add", GL_FUNC_ADD, QT_TRANSLATE_NOOP("Choices", "Addition"), "add"},
    {"subtract", GL_FUNC_SUBTRACT, QT_TRANSLATE_NOOP("Choices", "Subtraktion"), "subtract"},
    {"reverse-subtract", GL_FUNC_REVERSE_SUBTRACT, QT_TRANSLATE_NOOP("Choices", "umgekehrte Subtraktion"),
     "reverse-subtract"},
    {"min", GL_MIN, QT_TRANSLATE_NOOP("Choices", "Minimum"), "min"},
    {"max", GL_MAX, QT_TRANSLATE_NOOP("Choices", "Maximum"), "max"},
}};

// The set-up's switches: depth writes of the transparent steps, the drawing order, and on/off for
// premultiplied colours and sRGB.
inline constexpr std::array<TChoice, 2> DepthWriteChoices{{
    {"on", 1, QT_TRANSLATE_NOOP("Choices", "Tiefe schreiben"), "depth-write on"},
    {"off", 0, QT_TRANSLATE_NOOP("Choices", "Tiefe nicht schreiben"), "depth-write off"},
}};
inline constexpr std::array<TChoice, 2> OrderChoices{{
    {"drawn", 0, QT_TRANSLATE_NOOP("Choices", "wie gezeichnet"), "order drawn"},
    {"sorted", 1, QT_TRANSLATE_NOOP("Choices", "von hinten nach vorn sortiert"), "order sorted"},
}};
inline constexpr std::array<TChoice, 2> SwitchChoices{{
    {"off", 0, QT_TRANSLATE_NOOP("Choices", "aus"), "off"},
    {"on", 1, QT_TRANSLATE_NOOP("Choices", "an"), "on"},
}};

struct TBlendFactors
{
    int Source = GL_SRC_ALPHA;
    int Destination = GL_ONE_MINUS_SRC_ALPHA;
    bool operator==(const TBlendFactors&) const = default;
};

// The factors that premultiplied colours are blended with.
inline constexpr TBlendFactors PremultipliedFactors{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

// The default is the examples' own: GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA with GL_FUNC_ADD, depth
// writes on, drawn in the examples' order, blended as stored.
struct TBlendSetup
{
    TBlendFactors Colour;
    std::optional<TBlendFactors> Alpha;  // none: alpha is blended with the colour's factors
    int Equation = GL_FUNC_ADD;
    int EquationAlpha = GL_FUNC_ADD;
    std::array<float, 4> Constant{0.0F, 0.0F, 0.0F, 0.0F};  // GL's blend colour, 0..1
    bool Premultiplied = false;  // colours enter multiplied by their alpha; then Colour is PremultipliedFactors
    bool DepthWrite = true;      // of the transparent steps
    bool Sorted = false;         // opaque parts first, then the transparent ones from back to front
    bool Srgb = false;           // colours are sRGB and blended in linear light
    // How the transparent steps are drawn: as drawn (Sorted says in which order), or by an
    // order-independent method over them.
    TOitSetup Oit;

    TBlendFactors AlphaFactors() const { return Alpha.value_or(Colour); }
    bool operator==(const TBlendSetup&) const = default;
};

// Whether the set-up blends as the examples do (src-alpha, one-minus-src-alpha, add, as stored), the
// only blending that the order-independent methods in passes reproduce.
inline bool BlendsAsTheExamples(const TBlendSetup& blend)
{
    return blend.Colour == TBlendFactors{} && blend.Equation == GL_FUNC_ADD && !blend.Premultiplied && !blend.Srgb;
}

// A part counts as transparent when it is blended with an alpha below 1 (after GL's clamping):
// its depth writes follow the set-up, and a sorted frame draws it after the opaque ones.
inline bool IsTransparentPart(bool blended, float alpha)
{
    return blended && alpha < 1.0F;
}

// The word of a factor or equation by its GL value; empty for none.
inline QString BlendWord(std::span<const TChoice> choices, int code)
{
    const TChoice* choice = ChoiceByCode(choices, code);
    return choice != nullptr ? Utf8(choice->Word) : QString();
}

// The sRGB transfer functions on values from 0 to 1.
double SrgbToLinear(double stored);
double LinearToSrgb(double linear);

// A colour of 8 bits a channel, as the framebuffer stores it.
using TRgb = std::array<int, 3>;

// What the set-up's colour blending stores for a source of that alpha over a destination, both as
// stored, by the one blend model (BlendModel.h); under sRGB the source is taken as SourceOfStored says.
TRgb BlendStored(const TBlendSetup& blend, const TRgb& source, double alpha, const TRgb& destination);
