// Pixel probes for rendered pictures: expected colours from the blend equation, 3/255 tolerance.
#pragma once

#include <QImage>
#include <QPoint>

#include <GL/gl.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

struct Rgb
{
    double R, G, B;
};

constexpr Rgb Background{1.0, 1.0, 0.9};
constexpr Rgb Red{1, 0, 0};
constexpr Rgb Green{0, 1, 0};
constexpr Rgb Blue{0, 0, 1};

// GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA with the source alpha clamped as the GL clamps it.
inline Rgb Blend(Rgb source, double alpha, Rgb destination)
{
    const double a = std::clamp(alpha, 0.0, 1.0);
    return {a * source.R + (1 - a) * destination.R, a * source.G + (1 - a) * destination.G,
            a * source.B + (1 - a) * destination.B};
}

inline Rgb Clamp(Rgb colour)
{
    return {std::clamp(colour.R, 0.0, 1.0), std::clamp(colour.G, 0.0, 1.0), std::clamp(colour.B, 0.0, 1.0)};
}

inline Rgb PixelAt(const QImage& image, QPoint point)
{
    const QColor colour = image.pixelColor(point);
    return {colour.red() / 255.0, colour.green() / 255.0, colour.blue() / 255.0};
}

inline testing::AssertionResult PixelNear(const QImage& image, QPoint point, Rgb expected, double tolerance = 3.0)
{
    if (!image.rect().contains(point))
        return testing::AssertionFailure() << "probe (" << point.x() << ", " << point.y() << ") outside the picture";
    const QColor observed = image.pixelColor(point);
    const double want[3] = {expected.R * 255.0, expected.G * 255.0, expected.B * 255.0};
    const int got[3] = {observed.red(), observed.green(), observed.blue()};
    bool near = true;
    for (int channel = 0; channel < 3; ++channel)
        near = near && std::abs(got[channel] - want[channel]) <= tolerance;
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << "at (" << point.x() << ", " << point.y() << ") expected (" << want[0] << ", " << want[1]
         << ", " << want[2] << ") observed (" << got[0] << ", " << got[1] << ", " << got[2] << ")";
    return near ? testing::AssertionSuccess() << text.str() : testing::AssertionFailure() << text.str();
}

// Where a scene point lands in the picture under the matrices that are current now.
// Expects the frame's projection and camera in place, as a frame leaves them.
inline QPoint ProjectToImage(double x, double y, double z, int imageHeight)
{
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble windowX = 0;
    GLdouble windowY = 0;
    GLdouble windowZ = 0;
    gluProject(x, y, z, modelview, projection, viewport, &windowX, &windowY, &windowZ);
    return {static_cast<int>(std::floor(windowX)), imageHeight - 1 - static_cast<int>(std::floor(windowY))};
}

// The bounding box of the pixels darker than a threshold inside a region of the picture.
inline QRect DarkPixelBox(const QImage& image, const QRect& region, int threshold = 100)
{
    QRect box;
    const QRect area = region.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() < threshold && colour.green() < threshold && colour.blue() < threshold)
                box = box.united(QRect(x, y, 1, 1));
        }
    return box;
}

// The height of the title's ink: the dark pixels in the upper part of a front view.
inline int TitleInkHeight(const QImage& image)
{
    return DarkPixelBox(image, {0, 0, image.width(), image.height() * 2 / 5}).height();
}

// How many pixels thick the red x axis is where it crosses a column of a front view.
inline int RedLineThickness(const QImage& image, int column)
{
    int thickness = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QColor colour = image.pixelColor(column, y);
        thickness += colour.red() > 200 && colour.green() < 60 && colour.blue() < 60 ? 1 : 0;
    }
    return thickness;
}
