// Whole-picture comparison: which pixels differ beyond a channel tolerance, and a picture of them.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdlib>

struct PictureDifference
{
    int Count = 0;   // pixels with a channel off by more than the tolerance
    QRect Box;       // their bounding box
    QImage Picture;  // the expected picture faded, the differing pixels in magenta
};

// Both pictures are compared as opaque RGB; pictures of different sizes differ everywhere.
inline PictureDifference ComparePictures(const QImage& observed, const QImage& expected, int channelTolerance)
{
    PictureDifference difference;
    if (observed.size() != expected.size()) {
        difference.Count = observed.width() * observed.height();
        difference.Box = observed.rect();
        difference.Picture = observed;
        return difference;
    }
    const QImage seen = observed.convertToFormat(QImage::Format_RGB32);
    const QImage wanted = expected.convertToFormat(QImage::Format_RGB32);
    difference.Picture = QImage(seen.size(), QImage::Format_RGB32);
    for (int y = 0; y < seen.height(); ++y) {
        const auto* seenRow = reinterpret_cast<const QRgb*>(seen.constScanLine(y));
        const auto* wantedRow = reinterpret_cast<const QRgb*>(wanted.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(difference.Picture.scanLine(y));
        for (int x = 0; x < seen.width(); ++x) {
            const QRgb a = seenRow[x];
            const QRgb b = wantedRow[x];
            const bool differs = std::abs(qRed(a) - qRed(b)) > channelTolerance ||
                                 std::abs(qGreen(a) - qGreen(b)) > channelTolerance ||
                                 std::abs(qBlue(a) - qBlue(b)) > channelTolerance;
            if (differs) {
                ++difference.Count;
                difference.Box = difference.Box.united(QRect(x, y, 1, 1));
                out[x] = qRgb(255, 0, 255);
            } else {
                const int grey = 192 + qGray(b) / 4;
                out[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return difference;
}
