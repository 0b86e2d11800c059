// The scene routine: title, the example chosen by Fall, its captions and its rotation.
#pragma once

#include "BlendSetup.h"
#include "ContextObjects.h"
#include "Oit.h"
#include "ViewState.h"

#include <GL/gl.h>

#include <string>

// Under sRGB the scene's colours are sRGB values as stored, and blending happens in linear light:
// the fragment program decodes each fragment's colour (after lighting) to linear light, which the
// sRGB framebuffer encodes again, so that an unblended fragment stores the byte it stores without
// sRGB. It premultiplies there too, in linear light, by the alpha that BeginLinearStep gives.
// Vertex processing and lighting stay fixed-function. The program is the context's
// (TProgram::LinearColours).
// Whether a frame's linear-light program is in use, so that the steps premultiply through it.
bool LinearColoursInUse();

// Expects matrix mode GL_MODELVIEW with the frame's camera loaded, the frame's projection, and the
// fixed GL state of the rendering set-up. Leaves every attribute and the modelview stack as found.
// Without text the title and the captions are left out and the bodies drawn as ever. The blended
// steps blend as the set-up says; the default set-up is the examples' own. The fonts, the white
// texel and the methods' programs are the context's own objects.
void DrawScene(const TViewState& state, TContextObjects& fonts, bool text = true, const TBlendSetup& blend = {});

// The words the scene shows for an example as Windows-1252 bytes: its caption lines joined by
// blanks (those of the order that the set-up draws in), or the title when Fall names no example.
std::string SceneWords(int fall, const TBlendSetup& blend = {});

// Whether the example that fall names draws with Value1, Value2 or Value3 (valueNumber 1 to 3)
// as an alpha, through AlphaFromValue.
bool ValueIsAlpha(int fall, int valueNumber);

// The 9.1 triangles: each issues one GL_TRIANGLES primitive with its colour and nothing else.
void DrawRedTriangle();
void DrawBlueTriangle();

// The colours of the bodies in 9.3 and 9.4; the examples write the cube's alpha before each use.
extern GLfloat SphereRed[4];
extern GLfloat SphereBlue[4];
extern GLfloat CubeGreen[4];

// The alpha an example derives from one of its integer values; the GL does the clamping.
inline GLfloat AlphaFromValue(int value)
{
    return static_cast<GLfloat>(value * 0.05);
}
