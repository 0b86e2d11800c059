// The sRGB transfer functions, as the sRGB standard and GL's sRGB framebuffers define them.
#include "BlendSetup.h"

#include <algorithm>
#include <cmath>

// Works out which colour a blend set-up leaves on the screen for a source and a destination
// colour. BlendStored takes one of two paths: with Srgb set it decodes the stored bytes through
// SrgbToLinear, blends in doubles with FactorValue and CombineTerms, and encodes the clamped
// result with LinearToSrgb. Otherwise it stays in bytes, where FactorByte and ProductByte round
// each factor and each product before CombineTerms joins them. The functions keep no state between
// calls.
double SrgbToLinear(double stored)
{
    const double c = std::clamp(stored, 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double linear)
{
    const double l = std::clamp(linear, 0.0, 1.0);
    // The branches meet at the limit: 12.92 * 0.0031308 is about 0.04045, the limit that
    // SrgbToLinear tests.
    return l < 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

double FactorValue(int factor, int channel, const std::array<double, 3>& source, double sourceAlpha,
                   const std::array<double, 3>& destination, const std::array<float, 4>& constant)
{
    constexpr double destinationAlpha = 1.0;
    switch (factor) {
    case GL_ZERO: return 0.0;
    case GL_ONE: return 1.0;
    case GL_SRC_COLOR: return source[channel];
    case GL_ONE_MINUS_SRC_COLOR: return 1.0 - source[channel];
    case GL_DST_COLOR: return destination[channel];
    case GL_ONE_MINUS_DST_COLOR: return 1.0 - destination[channel];
    case GL_SRC_ALPHA: return sourceAlpha;
    case GL_ONE_MINUS_SRC_ALPHA: return 1.0 - sourceAlpha;
    case GL_DST_ALPHA: return destinationAlpha;
    case GL_ONE_MINUS_DST_ALPHA: return 1.0 - destinationAlpha;
    // Constants are clamped here; the source and destination values are used as they come, so
    // callers pass them within 0 to 1.
    case GL_CONSTANT_COLOR: return std::clamp<double>(constant[channel], 0.0, 1.0);
    case GL_ONE_MINUS_CONSTANT_COLOR: return 1.0 - std::clamp<double>(constant[channel], 0.0, 1.0);
    case GL_CONSTANT_ALPHA: return std::clamp<double>(constant[3], 0.0, 1.0);
    case GL_ONE_MINUS_CONSTANT_ALPHA: return 1.0 - std::clamp<double>(constant[3], 0.0, 1.0);
    // With a destination alpha of 1 this is min(alpha, 0), so 0 for every alpha from 0 to 1.
    case GL_SRC_ALPHA_SATURATE: return std::min(sourceAlpha, 1.0 - destinationAlpha);
    default: break;
    }
    // A factor that is not in the list counts as zero.
    return 0.0;
}

int FactorByte(int factor, int channel, const TRgb& source, int sourceAlpha, const TRgb& destination,
               const std::array<float, 4>& constant)
{
    const auto unit = [](const TRgb& colour) {
        return std::array<double, 3>{colour[0] / 255.0, colour[1] / 255.0, colour[2] / 255.0};
    };
    const double value = FactorValue(factor, channel, unit(source), sourceAlpha / 255.0, unit(destination), constant);
    return static_cast<int>(std::lround(255.0 * value));
}

int ProductByte(int a, int b)
{
    const int t = a * b;
    // Divides by 255 with shifts alone. 255 * 255 = 65025 gives (65025 + 254 + 128) >> 8 = 255, so
    // full times full stays full.
    return (t + (t >> 8) + 128) >> 8;
}

double CombineTerms(int equation, double sourceTerm, double destinationTerm, double source, double destination)
{
    switch (equation) {
    case GL_FUNC_SUBTRACT: return sourceTerm - destinationTerm;
    case GL_FUNC_REVERSE_SUBTRACT: return destinationTerm - sourceTerm;
    // Minimum and maximum compare the bare colours; the factors have no effect on them.
    case GL_MIN: return std::min(source, destination);
    case GL_MAX: return std::max(source, destination);
    default: break;
    }
    return sourceTerm + destinationTerm;
}

// Neither Premultiplied nor the alpha's factors and equation are read: blend.Colour must already
// hold the factors to use.
TRgb BlendStored(const TBlendSetup& blend, const TRgb& source, double alpha, const TRgb& destination)
{
    TRgb result{};
    const double usedAlpha = std::clamp(alpha, 0.0, 1.0);
    const int sourceAlpha = static_cast<int>(std::lround(255.0 * usedAlpha));
    if (blend.Srgb) {
        const auto linear = [](const TRgb& colour) {
            return std::array<double, 3>{SrgbToLinear(colour[0] / 255.0), SrgbToLinear(colour[1] / 255.0),
                                         SrgbToLinear(colour[2] / 255.0)};
        };
        const auto s = linear(source);
        const auto d = linear(destination);
        const double a = usedAlpha;
        for (int c = 0; c < 3; ++c) {
            const double sf = FactorValue(blend.Colour.Source, c, s, a, d, blend.Constant);
            const double df = FactorValue(blend.Colour.Destination, c, s, a, d, blend.Constant);
            // Clamped before encoding, since a sum can pass 1 and a difference can fall below 0.
            const double value = std::clamp(CombineTerms(blend.Equation, s[c] * sf, d[c] * df, s[c], d[c]), 0.0, 1.0);
            result[c] = static_cast<int>(std::lround(255.0 * LinearToSrgb(value)));
        }
        return result;
    }
    // Source 200 at alpha 0.5 over 100, with src-alpha and one-minus-src-alpha: the factors are
    // 128 and 127, the products 100 and 50, the result 150.
    for (int c = 0; c < 3; ++c) {
        const int sf = FactorByte(blend.Colour.Source, c, source, sourceAlpha, destination, blend.Constant);
        const int df = FactorByte(blend.Colour.Destination, c, source, sourceAlpha, destination, blend.Constant);
        const double value = CombineTerms(blend.Equation, ProductByte(source[c], sf), ProductByte(destination[c], df),
                                     source[c], destination[c]);
        result[c] = std::clamp(static_cast<int>(value), 0, 255);
    }
    return result;
}
