// One model of llvmpipe's blending, found by experiment against Mesa 22.3 and checked by the tests
// of every factor and equation; the history, the sorted result and the page's figures all use it.
#include "BlendModel.h"

#if defined(__SSE__) || defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>

namespace {

float Unit(float value)
{
    // NaN counts as 0, as llvmpipe's clamps take it.
    return value > 0.0F ? std::min(value, 1.0F) : 0.0F;
}

// llvmpipe's vector code lets LLVM fuse a multiply and an add where the processor can; the
// processors it runs on here have FMA, so the model fuses too.
float MultiplyAdd(float a, float b, float c)
{
    return std::fma(a, b, c);
}

// The processor's own approximation, as llvmpipe's code uses it unrefined: only the same
// instruction gives the same bits.
float ReciprocalSquareRoot(float value)
{
#if defined(__SSE__) || defined(__x86_64__)
    return _mm_cvtss_f32(_mm_rsqrt_ps(_mm_set1_ps(value)));
#else
    return 1.0F / std::sqrt(value);
#endif
}

// A channel's factor as GL's table gives it, in the unit of the path that uses it: bytes (one = 255)
// at 8 bits, floats (one = 1) in linear light. Destination alpha is one, as no frame keeps alpha.
template <typename T>
T FactorIn(T one, int factor, int channel, const std::array<T, 3>& source, T alpha, const std::array<T, 3>& destination,
           const std::array<T, 4>& constant)
{
    const T destinationAlpha = one;
    switch (factor) {
    case GL_ZERO: return T{0};
    case GL_ONE: return one;
    case GL_SRC_COLOR: return source[channel];
    case GL_ONE_MINUS_SRC_COLOR: return one - source[channel];
    case GL_DST_COLOR: return destination[channel];
    case GL_ONE_MINUS_DST_COLOR: return one - destination[channel];
    case GL_SRC_ALPHA: return alpha;
    case GL_ONE_MINUS_SRC_ALPHA: return one - alpha;
    case GL_DST_ALPHA: return destinationAlpha;
    case GL_ONE_MINUS_DST_ALPHA: return one - destinationAlpha;
    case GL_CONSTANT_COLOR: return constant[channel];
    case GL_ONE_MINUS_CONSTANT_COLOR: return one - constant[channel];
    case GL_CONSTANT_ALPHA: return constant[3];
    case GL_ONE_MINUS_CONSTANT_ALPHA: return one - constant[3];
    case GL_SRC_ALPHA_SATURATE: return std::min(alpha, one - destinationAlpha);
    default: break;
    }
    return T{0};
}

int FactorByte(int factor, int channel, const TRgb& source, int alpha, const TRgb& destination, const std::array<int, 4>& constant)
{
    return FactorIn(255, factor, channel, source, alpha, destination, constant);
}

float FactorFloat(int factor, int channel, const TColourF& source, float alpha, const TColourF& destination,
                  const std::array<float, 4>& constant)
{
    return FactorIn(1.0F, factor, channel, source, alpha, destination, constant);
}

TBlendArithmetic EightBit(const TBlendSetup& blend, const TColourF& colour, float alpha, const TRgb& destination)
{
    TBlendArithmetic result;
    const TRgb source{UnormByte(colour[0]), UnormByte(colour[1]), UnormByte(colour[2])};
    const int alphaByte = UnormByte(alpha);
    const std::array<int, 4> constant{UnormByte(blend.Constant[0]), UnormByte(blend.Constant[1]),
                                      UnormByte(blend.Constant[2]), UnormByte(blend.Constant[3])};
    for (int c = 0; c < 3; ++c) {
        TBlendChannel& channel = result.Channels[c];
        channel.Source = source[c];
        channel.Destination = destination[c];
        channel.SourceFactorByte = FactorByte(blend.Colour.Source, c, source, alphaByte, destination, constant);
        channel.DestinationFactorByte = FactorByte(blend.Colour.Destination, c, source, alphaByte, destination, constant);
        channel.SourceFactor = channel.SourceFactorByte / 255.0;
        channel.DestinationFactor = channel.DestinationFactorByte / 255.0;
        const int sourceShare = ProductByte(source[c], channel.SourceFactorByte);
        const int destinationShare = ProductByte(destination[c], channel.DestinationFactorByte);
        channel.SourceShare = sourceShare;
        channel.DestinationShare = destinationShare;
        int combined = 0;
        switch (blend.Equation) {
        case GL_FUNC_SUBTRACT: combined = sourceShare - destinationShare; break;
        case GL_FUNC_REVERSE_SUBTRACT: combined = destinationShare - sourceShare; break;
        case GL_MIN: combined = std::min(source[c], destination[c]); break;
        case GL_MAX: combined = std::max(source[c], destination[c]); break;
        default: combined = sourceShare + destinationShare; break;
        }
        channel.Combined = combined;
        channel.Stored = std::clamp(combined, 0, 255);
        result.Stored[c] = channel.Stored;
    }
    return result;
}

TBlendArithmetic Linear(const TBlendSetup& blend, const TColourF& colour, float givenAlpha, const TRgb& stored)
{
    TBlendArithmetic result;
    result.Linear = true;
    const TColourF source{Unit(colour[0]), Unit(colour[1]), Unit(colour[2])};
    const TColourF destination{SrgbByteToLinear(stored[0]), SrgbByteToLinear(stored[1]), SrgbByteToLinear(stored[2])};
    const float alpha = Unit(givenAlpha);
    const std::array<float, 4> constant{Unit(blend.Constant[0]), Unit(blend.Constant[1]), Unit(blend.Constant[2]),
                                        Unit(blend.Constant[3])};
    // With one factor on both sides, for colour and alpha alike, llvmpipe factors it out:
    // (s ± d) · f, one rounding fewer.
    const TBlendFactors alphaFactors = blend.AlphaFactors();
    const bool factoredOut = blend.Colour.Source == blend.Colour.Destination && alphaFactors.Source == alphaFactors.Destination;
    for (int c = 0; c < 3; ++c) {
        TBlendChannel& channel = result.Channels[c];
        const float s = source[c];
        const float d = destination[c];
        const float sourceFactor = FactorFloat(blend.Colour.Source, c, source, alpha, destination, constant);
        const float destinationFactor = FactorFloat(blend.Colour.Destination, c, source, alpha, destination, constant);
        const float sourceShare = s * sourceFactor;
        const float destinationShare = d * destinationFactor;
        channel.Source = s;
        channel.Destination = d;
        channel.SourceFactor = sourceFactor;
        channel.DestinationFactor = destinationFactor;
        channel.SourceShare = sourceShare;
        channel.DestinationShare = destinationShare;
        float combined = 0.0F;
        switch (blend.Equation) {
        case GL_FUNC_SUBTRACT: combined = factoredOut ? (s - d) * sourceFactor : sourceShare - destinationShare; break;
        case GL_FUNC_REVERSE_SUBTRACT:
            combined = factoredOut ? (d - s) * sourceFactor : destinationShare - sourceShare;
            break;
        case GL_MIN: combined = std::min(s, d); break;
        case GL_MAX: combined = std::max(s, d); break;
        default: combined = factoredOut ? (s + d) * sourceFactor : sourceShare + destinationShare; break;
        }
        channel.Combined = combined;
        channel.Stored = LinearToSrgbByte(combined);
        result.Stored[c] = channel.Stored;
    }
    return result;
}

} // namespace

int UnormByte(float value)
{
    return static_cast<int>(std::nearbyint(Unit(value) * 255.0F));
}

int ProductByte(int a, int b)
{
    const int t = a * b;
    return (t + (t >> 8) + 128) >> 8;
}

float SrgbByteToLinear(int byte)
{
    const float x = static_cast<float>(byte);
    if (x <= 15.0F)
        return x * (1.0F / (12.6F * 255.0F));
    // llvmpipe's constants, each computed in float32 as its source writes them.
    const float c0 = 0.0023F;
    const float c1 = 0.0030F / 255.0F;
    const float c2 = 0.6935F / (255.0F * 255.0F);
    const float c3 = 0.3012F / (255.0F * 255.0F * 255.0F);
    // Even and odd powers apart, as llvmpipe evaluates the polynomial.
    const float x2 = x * x;
    const float even = MultiplyAdd(x2, c2, c0);
    const float odd = MultiplyAdd(x2, c3, c1);
    return MultiplyAdd(odd, x, even);
}

int LinearToSrgbByte(float linear)
{
    const float l = Unit(linear);
    if (l <= 0.0031308F)
        return static_cast<int>(std::nearbyint(l * (12.92F * 255.0F)));
    // a · l^0.375 + b · l^0.5 + c, with 255 folded into the constants.
    const float root = l * ReciprocalSquareRoot(l);
    const float power = ReciprocalSquareRoot(ReciprocalSquareRoot(root * l));
    const auto a = static_cast<float>(0.675F * 1.0622 * 255.0F);
    const auto b = static_cast<float>(0.325F * 1.0622 * 255.0F);
    const float c = -0.0620F * 255.0F;
    return std::clamp(static_cast<int>(std::nearbyint(a * power + MultiplyAdd(b, root, c))), 0, 255);
}

TBlendArithmetic BlendArithmeticOf(const TBlendSetup& blend, const TColourF& source, float alpha, const TRgb& destination)
{
    return blend.Srgb ? Linear(blend, source, alpha, destination) : EightBit(blend, source, alpha, destination);
}

TColourF SourceOfStored(const TBlendSetup& blend, const TRgb& stored)
{
    TColourF colour{};
    for (int c = 0; c < 3; ++c)
        colour[c] = blend.Srgb ? static_cast<float>(SrgbToLinear(stored[c] / 255.0)) : static_cast<float>(stored[c]) / 255.0F;
    return colour;
}

bool SourceExactlyKnown(const TBlendSetup& blend, const TRgb& stored)
{
    return !blend.Srgb || std::all_of(stored.begin(), stored.end(), [](int byte) { return byte == 0 || byte == 255; });
}

TMethodComposite WeightedComposite(const std::vector<TMethodLayer>& inDrawingOrder, const TRgb& behind)
{
    TMethodComposite composite;
    for (const TMethodLayer& layer : inDrawingOrder) {
        const float alpha = static_cast<float>(layer.AlphaByte) / 255.0F;
        const float weight = alpha * layer.Weight;
        // GL_ONE, GL_ONE into the sums; GL_ZERO, GL_ONE_MINUS_SRC_COLOR into the revealage.
        for (int c = 0; c < 3; ++c)
            composite.SumWeightedColour[c] += static_cast<float>(layer.Source[c]) / 255.0F * alpha * weight;
        composite.SumWeightedAlpha += alpha * weight;
        composite.Revealage *= 1.0F - alpha;
    }
    const float divisor = std::clamp(composite.SumWeightedAlpha, 1e-4F, 5e4F);
    for (int c = 0; c < 3; ++c) {
        const float average = composite.SumWeightedColour[c] / divisor;
        composite.Result[c] = average * (1.0F - composite.Revealage) + static_cast<float>(behind[c]) / 255.0F * composite.Revealage;
        composite.Stored[c] = UnormByte(composite.Result[c]);
    }
    return composite;
}

TMethodComposite PeeledComposite(const std::vector<TMethodLayer>& frontToBack, const std::vector<TMethodLayer>& backToFront,
                                 const TRgb& behind)
{
    TMethodComposite composite;
    for (const TMethodLayer& layer : frontToBack) {
        const float alpha = static_cast<float>(layer.AlphaByte) / 255.0F;
        // GL_DST_ALPHA, GL_ONE: the premultiplied layer under what lets it through.
        for (int c = 0; c < 3; ++c)
            composite.Front[c] = MultiplyAdd(static_cast<float>(layer.Source[c]) / 255.0F * alpha, composite.Revealage, composite.Front[c]);
        composite.Revealage *= 1.0F - alpha;
    }
    for (const TMethodLayer& layer : backToFront) {
        const float alpha = static_cast<float>(layer.AlphaByte) / 255.0F;
        for (int c = 0; c < 3; ++c)
            composite.Back[c] = MultiplyAdd(static_cast<float>(layer.Source[c]) / 255.0F, alpha, composite.Back[c] * (1.0F - alpha));
        composite.BackRevealage *= 1.0F - alpha;
    }
    for (int c = 0; c < 3; ++c) {
        const float background = static_cast<float>(behind[c]) / 255.0F;
        composite.Result[c] =
            composite.Front[c] + composite.Revealage * (composite.Back[c] + composite.BackRevealage * background);
        composite.Stored[c] = UnormByte(composite.Result[c]);
    }
    return composite;
}
