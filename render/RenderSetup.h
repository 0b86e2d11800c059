// The GL state that holds for the whole run, set once on a fresh context.
#pragma once

#include "ContextObjects.h"
#include "ViewState.h"

#include <cstdint>
#include <string>

// Builds the context's two Arial fonts, gives the camera and rotation their start values, switches on the
// depth test, light 0 and lighting, sets up light 1 and two-sided lighting. Expects a fresh
// current context whose modelview matrix is still the identity, so that light 1 is placed in eye
// coordinates. Returns an empty string, or a German message naming what could not be set up;
// the rest is set up all the same.
// Scale is the device pixels per pixel of the surface: the fonts are rasterised that much larger,
// so that text keeps its size beside the controls on a scaled screen.
// The context's other objects are made at their first use, and all go with the context.
std::string SetUpRendering(TViewState& state, TContextObjects& objects, double scale = 1.0);

// A font's character height in device pixels for a scale: the nearest whole pixel.
std::int32_t ScaledFontSize(std::int32_t size, double scale);
// The scene's two fonts in pixels before scaling: the captions' and the title's.
inline constexpr std::int32_t CaptionFontPixels = 15;
inline constexpr std::int32_t TitleFontPixels = 20;

// The message shown when no GL context can be made; the platform gives no error code here.
std::string ContextFailureMessage(const std::string& whatFailed);
