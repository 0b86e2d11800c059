// The blend arithmetic of one fragment over a stored colour, exact to the bytes that Mesa's llvmpipe stores.
#pragma once

#include "BlendSetup.h"

#include <array>
#include <vector>

// A fragment colour as GL receives it, 0 to 1 a channel: at 8 bits GL rounds it to its byte first;
// under sRGB it blends as it is, in linear light.
using TColourF = std::array<float, 3>;

// One channel of a blend as GL computes it. At 8 bits the operands, factors and shares are whole
// bytes (a factor in 255ths); under sRGB they are floats in linear light, 0 to 1.
struct TBlendChannel
{
    double Source = 0.0;
    double Destination = 0.0;
    int SourceFactorByte = 0;  // at 8 bits only
    int DestinationFactorByte = 0;
    double SourceFactor = 0.0;  // 0 to 1
    double DestinationFactor = 0.0;
    double SourceShare = 0.0;  // factor times operand, as GL rounds it
    double DestinationShare = 0.0;
    double Combined = 0.0;     // what the equation makes of the shares (min and max: of the operands), unsaturated
    int Stored = 0;            // the byte written
};

struct TBlendArithmetic
{
    bool Linear = false;  // sRGB: blended in floating point in linear light
    std::array<TBlendChannel, 3> Channels;
    TRgb Stored{};
};

// The float-to-byte conversion of llvmpipe for colours, alpha and the constant colour: 255 · value
// in float32, rounded half to even, after clamping to 0..1.
int UnormByte(float value);
// One product of two bytes as llvmpipe rounds it: (t + (t >> 8) + 128) >> 8 with t = a · b.
int ProductByte(int a, int b);
// An sRGB byte in linear light as llvmpipe reads it: a cubic in float32 above 15, a line below.
float SrgbByteToLinear(int byte);
// A linear value as llvmpipe stores it in an sRGB byte: its approximation of the transfer function,
// with the processor's reciprocal square root, rounded half to even.
int LinearToSrgbByte(float linear);

// The whole blend of a source colour of that alpha over the stored destination under the set-up:
// factors, shares, equation and the byte stored, each as llvmpipe computes it. The alpha is the one
// given to GL; the destination's alpha is 1, as in every framebuffer of the program.
TBlendArithmetic BlendArithmeticOf(const TBlendSetup& blend, const TColourF& source, float alpha, const TRgb& destination);

// What the model takes for a fragment whose colour is known only as the byte it stores alone: at 8
// bits that byte, exactly; under sRGB its linear value, exact for 0 and 255 and otherwise within
// half a step of the colour GL received.
TColourF SourceOfStored(const TBlendSetup& blend, const TRgb& stored);
// Whether that is the fragment's exact colour, so that the model must give GL's byte.
bool SourceExactlyKnown(const TBlendSetup& blend, const TRgb& stored);

// The float composites of the order-independent methods, as their passes and composite compute
// them in float32 and the frame's 8-bit target stores them (UnormByte a channel). A layer enters as
// the bytes GL's 8-bit blending would take: its colour and alpha, each a byte in 255ths.
struct TMethodLayer
{
    TRgb Source{};
    int AlphaByte = 255;
    float Weight = 0.0F;  // weighted blending: the weight function's value for the layer
};

struct TMethodComposite
{
    std::array<float, 3> SumWeightedColour{};  // weighted: Σ w · α · colour
    float SumWeightedAlpha = 0.0F;             // weighted: Σ w · α
    float Revealage = 1.0F;                    // weighted: Π (1 − α); peeling: what the front layers let through
    std::array<float, 3> Front{};              // peeling: the front layers, C
    std::array<float, 3> Back{};               // dual peeling: the back layers, B
    float BackRevealage = 1.0F;                // dual peeling: what the back layers let through
    std::array<float, 3> Result{};             // 0 to 1 a channel, before the store
    TRgb Stored{};
};

// Weighted blending (McGuire and Bavoil 2013): the layers in drawing order, as the one pass adds
// them into its float targets (w = α · weight function), then the composite's
// Σ w α c / Σ w α · (1 − Π (1 − α)) + behind · Π (1 − α).
TMethodComposite WeightedComposite(const std::vector<TMethodLayer>& inDrawingOrder, const TRgb& behind);
// Depth peeling, one layer a pass from the front: C += T α c, T ·= 1 − α; dual peeling also takes
// layers from the back, each over the back layers so far: B = α c + (1 − α) B, T_B ·= 1 − α. The
// composite gives C + T (B + T_B · behind).
TMethodComposite PeeledComposite(const std::vector<TMethodLayer>& frontToBack, const std::vector<TMethodLayer>& backToFront,
                                 const TRgb& behind);
