// Random blends of every factor pair and equation with the C++ model's answers, one JSON object a line, for the page's model to be compared with.
#include "BlendModel.h"
#include "PixelReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// The one generator behind all draws. A seed reproduces a run only while the draws keep their
// number and order, so adding one shifts every case after it.
std::mt19937 chance;

int RandomByte()
{
    return std::uniform_int_distribution<int>(0, 255)(chance);
}

// A value from 0 to 1 as GL may receive it; a third of them where 255 · value meets a rounding tie
// or a byte exactly, since that is where a model's rounding shows, and a few outside 0..1, which
// GL clamps.
float RandomUnit()
{
    // Of twelve kinds, two give halves of a byte step, two exact bytes, one the wider range and
    // seven any value from 0 to 1.
    const int kind = std::uniform_int_distribution<int>(0, 11)(chance);
    // 255 · n / 510 is n / 2, so an odd n is a tie: 3 / 510 stands for byte value 1.5.
    if (kind < 2)
        return static_cast<float>(std::uniform_int_distribution<int>(0, 510)(chance)) / 510.0F;
    if (kind < 4)
        return static_cast<float>(RandomByte()) / 255.0F;
    // Half of this range lies outside 0..1, a quarter on each side.
    if (kind == 4)
        return std::uniform_real_distribution<float>(-0.5F, 1.5F)(chance);
    return std::uniform_real_distribution<float>(0.0F, 1.0F)(chance);
}

// The lab's 0.05 grid or any value.
float RandomConstant()
{
    // Steps 0 to 20 cover 0 to 1, both ends included; step 13 is 0.65. The other half of the draws
    // may also fall outside 0..1.
    if (std::bernoulli_distribution(0.5)(chance))
        return static_cast<float>(std::uniform_int_distribution<int>(0, 20)(chance)) * 0.05F;
    return RandomUnit();
}

// JSON numbers are doubles, and a float widens to one exactly, so the reader gets the very value
// the C++ model was given.
QJsonArray Floats(const TColourF& colour)
{
    return {colour[0], colour[1], colour[2]};
}

QJsonArray Bytes(const TRgb& colour)
{
    return {colour[0], colour[1], colour[2]};
}

// Intermediate values go out beside the stored result, so that a mismatch can be traced to the
// step where the two models part.
QJsonObject ArithmeticJson(const TBlendArithmetic& arithmetic)
{
    QJsonArray channels;
    for (const TBlendChannel& channel : arithmetic.Channels)
        channels.append(QJsonObject{
            {QStringLiteral("source"), channel.Source},
            {QStringLiteral("destination"), channel.Destination},
            {QStringLiteral("sourceFactorByte"), channel.SourceFactorByte},
            {QStringLiteral("destinationFactorByte"), channel.DestinationFactorByte},
            {QStringLiteral("sourceFactor"), channel.SourceFactor},
            {QStringLiteral("destinationFactor"), channel.DestinationFactor},
            {QStringLiteral("sourceShare"), channel.SourceShare},
            {QStringLiteral("destinationShare"), channel.DestinationShare},
            {QStringLiteral("combined"), channel.Combined},
            {QStringLiteral("stored"), channel.Stored},
        });
    return {{QStringLiteral("linear"), arithmetic.Linear}, {QStringLiteral("channels"), channels}};
}

// Compact JSON contains no line breaks of its own, so the newline added here is what separates the
// records.
void Print(const QJsonObject& line)
{
    std::fputs(QJsonDocument(line).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
}

} // namespace

// Usage: blend_model_cases [SEED [CASES_PER_SET_UP]]
int main(int argc, char** argv)
{
    // Without arguments the seed is 30 and each set-up gets 24 cases. Text that is not a number
    // reads as 0, which for the second argument leaves only the four fragment lines per set-up.
    chance.seed(argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 30U);
    const int perSetUp = argc > 2 ? std::atoi(argv[2]) : 24;

    // Every byte's decode, as the history takes a fragment known by its byte and as llvmpipe
    // reads the destination; then linear values across the encode's range.
    QJsonArray decoded, ofStored;
    TBlendSetup srgb;
    srgb.Srgb = true;
    for (int byte = 0; byte < 256; ++byte) {
        decoded.append(SrgbByteToLinear(byte));
        // All three channels get the same byte, so the first one is enough.
        ofStored.append(SourceOfStored(srgb, {byte, byte, byte})[0]);
    }
    Print({{QStringLiteral("decoded"), decoded}, {QStringLiteral("sourceOfStored"), ofStored}});
    QJsonArray linear, encoded;
    for (int k = 0; k < 20000; ++k) {
        // Odd k stays below 0.01, where the sRGB curve is steepest: about the first 25 byte values
        // lie there, and an even spread over 0..1 would put only one value in a hundred among
        // them.
        const float value = k % 2 == 0 ? std::uniform_real_distribution<float>(0.0F, 1.0F)(chance)
                                       : std::uniform_real_distribution<float>(0.0F, 0.01F)(chance);
        linear.append(value);
        encoded.append(LinearToSrgbByte(value));
    }
    Print({{QStringLiteral("linear"), linear}, {QStringLiteral("encoded"), encoded}});

    // Every pair of colour factors meets every equation, once with linear light off and once with
    // it on.
    for (const bool linearLight : {false, true})
        for (const TChoice& source : BlendFactorChoices)
            for (const TChoice& destination : BlendFactorChoices)
                for (const TChoice& equation : BlendEquationChoices) {
                    TBlendSetup blend;
                    blend.Srgb = linearLight;
                    blend.Colour = {source.Code, destination.Code};
                    blend.Equation = equation.Code;
                    // About one set-up in four gets alpha factors of its own; the rest keep the
                    // default of blend.Alpha.
                    if (std::bernoulli_distribution(0.25)(chance)) {
                        const auto factor = [] {
                            // The upper index is written out, so it has to stay within
                            // BlendFactorChoices if that list changes.
                            return BlendFactorChoices[std::uniform_int_distribution<std::size_t>(0, 14)(chance)].Code;
                        };
                        blend.Alpha = TBlendFactors{factor(), factor()};
                    }
                    for (float& value : blend.Constant)
                        value = RandomConstant();
                    // Made once per set-up but repeated on each line, so that every line can be
                    // checked alone.
                    const QJsonObject words = BlendJson(blend);
                    for (int k = 0; k < perSetUp; ++k) {
                        // Braces evaluate their entries from left to right, which keeps the order
                        // of the draws fixed; function arguments would not.
                        const TColourF colour{RandomUnit(), RandomUnit(), RandomUnit()};
                        const float alpha = RandomUnit();
                        const TRgb before{RandomByte(), RandomByte(), RandomByte()};
                        Print({{QStringLiteral("blend"), words},
                               {QStringLiteral("colour"), Floats(colour)},
                               {QStringLiteral("alpha"), alpha},
                               {QStringLiteral("before"), Bytes(before)},
                               {QStringLiteral("model"), ArithmeticJson(BlendArithmeticOf(blend, colour, alpha, before))}});
                    }
                    // A fragment as the history and the page know it, with the history's line.
                    for (int k = 0; k < 4; ++k) {
                        TFragment fragment;
                        fragment.Blended = true;
                        // Here the source is known only as bytes, unlike the float colours above,
                        // so this also covers the way from a stored byte back to a blend input.
                        fragment.Source = {RandomByte(), RandomByte(), RandomByte()};
                        fragment.Before = {RandomByte(), RandomByte(), RandomByte()};
                        fragment.Alpha = RandomUnit();
                        // Each set-up gets one pure green source, with channels at both ends of
                        // the byte range. The random bytes are drawn first all the same, so the
                        // sequence does not depend on k.
                        if (k == 0)
                            fragment.Source = {0, 255, 0};
                        Print({{QStringLiteral("fragment"),
                                QJsonObject{{QStringLiteral("blend"), words},
                                            {QStringLiteral("source"), Bytes(fragment.Source)},
                                            {QStringLiteral("alpha"), AlphaJson(fragment.Alpha)},
                                            {QStringLiteral("before"), Bytes(fragment.Before)}}},
                               {QStringLiteral("text"), BlendArithmetic(fragment, blend, QStringLiteral(" "))}});
                    }
                }
    return 0;
}
