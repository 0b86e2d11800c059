// The sRGB standard's transfer functions, and the stored result of a blend by the one model.
#include "BlendSetup.h"

#include "BlendModel.h"

#include <algorithm>
#include <cmath>

double SrgbToLinear(double stored)
{
    const double c = std::clamp(stored, 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double linear)
{
    const double l = std::clamp(linear, 0.0, 1.0);
    return l < 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

TRgb BlendStored(const TBlendSetup& blend, const TRgb& source, double alpha, const TRgb& destination)
{
    return BlendArithmeticOf(blend, SourceOfStored(blend, source), static_cast<float>(alpha), destination).Stored;
}
