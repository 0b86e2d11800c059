// How far a method's picture lies from the exact answer: figures, and a picture of the difference
// with a legend.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

struct TErrorFigures
{
    QString Method;            // the method's word, as --oit gave it
    int Largest = 0;           // the largest difference in one channel, in 255ths
    double Mean = 0.0;         // the mean over all pixels of each pixel's largest channel difference, in 255ths
    double ShareOver2 = 0.0;   // the share of pixels more than 2/255 away in some channel, 0 to 1
    int DepthComplexity = 0;   // the most fragments that reach one pixel of the frame
};

// A pixel's difference: the largest of its three channels' differences, in 255ths.
int PixelDifference(QRgb a, QRgb b);
TErrorFigures ErrorFigures(const QImage& picture, const QImage& exact, int depthComplexity, const QString& method);

// The classes of the map's colour scale, by their lowest difference in 255ths: 0, 1, 3, 8, 32.
struct TErrorClass
{
    int From;
    QRgb Colour;
};
const TErrorClass& ErrorClassOf(int difference);
// The difference at each pixel in its class's colour, and below it a legend of the classes, its
// text scaled by scale.
QImage ErrorMapPicture(const QImage& picture, const QImage& exact, double scale);
// The figures as one JSON object: method, largest, mean, share_over_2, depth_complexity.
QByteArray ErrorFiguresJson(const TErrorFigures& figures);
