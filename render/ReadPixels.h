// Reading the current read buffer back as an opaque RGB picture.
#pragma once

#include <QImage>

// Reads width x height pixels from the lower left of the current read buffer, top row first.
// Expects a current context; leaves the pixel-store state as it was.
QImage ReadFramebufferRGB(int width, int height);
