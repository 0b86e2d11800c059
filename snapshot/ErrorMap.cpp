// The error map and its figures: a method's picture against the exact answer, pixel by pixel.
#include "ErrorMap.h"

#include "Choices.h"
#include "Language.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// White where the method is exact, pale yellow within the rounding of a few layers, then orange,
// red and a dark purple for differences that anyone sees.
constexpr std::array<TErrorClass, 5> ErrorClasses{{
    {0, qRgb(255, 255, 255)},
    {1, qRgb(255, 236, 150)},
    {3, qRgb(253, 160, 60)},
    {8, qRgb(215, 40, 30)},
    {32, qRgb(80, 0, 80)},
}};

} // namespace

int PixelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

TErrorFigures ErrorFigures(const QImage& picture, const QImage& exact, int depthComplexity, const QString& method)
{
    TErrorFigures figures;
    figures.Method = method;
    figures.DepthComplexity = depthComplexity;
    const QImage a = picture.convertToFormat(QImage::Format_RGB32);
    const QImage b = exact.convertToFormat(QImage::Format_RGB32);
    double sum = 0.0;
    long long over = 0;
    const long long pixels = static_cast<long long>(a.width()) * a.height();
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int difference = PixelDifference(lineA[x], lineB[x]);
            figures.Largest = std::max(figures.Largest, difference);
            sum += difference;
            over += difference > 2 ? 1 : 0;
        }
    }
    if (pixels > 0) {
        figures.Mean = sum / static_cast<double>(pixels);
        figures.ShareOver2 = static_cast<double>(over) / static_cast<double>(pixels);
    }
    return figures;
}

const TErrorClass& ErrorClassOf(int difference)
{
    const TErrorClass* found = &ErrorClasses.front();
    for (const TErrorClass& errorClass : ErrorClasses)
        if (difference >= errorClass.From)
            found = &errorClass;
    return *found;
}

QImage ErrorMapPicture(const QImage& picture, const QImage& exact, double scale)
{
    const QImage a = picture.convertToFormat(QImage::Format_RGB32);
    const QImage b = exact.convertToFormat(QImage::Format_RGB32);
    // The heading on one line and the classes on the next, in a size that stays readable where a
    // page shows the map at two thirds of its width.
    const int lineHeight = static_cast<int>(std::lround(26 * scale));
    const int legendHeight = 2 * lineHeight + static_cast<int>(std::lround(6 * scale));
    QImage map(a.width(), a.height() + legendHeight, QImage::Format_RGB32);
    map.fill(Qt::white);
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(map.scanLine(y));
        for (int x = 0; x < a.width(); ++x)
            out[x] = ErrorClassOf(PixelDifference(lineA[x], lineB[x])).Colour;
    }
    QPainter painter(&map);
    painter.setFont(ControlFont(static_cast<int>(std::lround(18 * scale))));
    painter.setPen(Qt::black);
    painter.drawLine(0, a.height(), a.width(), a.height());
    const int swatch = static_cast<int>(std::lround(18 * scale));
    const int margin = static_cast<int>(std::lround(8 * scale));
    const QString heading = Translated("Snapshot", "Abweichung von der exakten Antwort, in 1/255:");
    painter.drawText(QRect(margin, a.height() + margin / 2, a.width(), lineHeight), Qt::AlignVCenter | Qt::AlignLeft, heading);
    const int line = a.height() + margin / 2 + lineHeight;
    const int top = line + (lineHeight - swatch) / 2;
    int x = margin;
    for (std::size_t k = 0; k < ErrorClasses.size(); ++k) {
        const int from = ErrorClasses[k].From;
        const QString label = k + 1 == ErrorClasses.size() ? QStringLiteral("\u2265 %1").arg(from)
                              : ErrorClasses[k + 1].From - 1 == from
                                  ? QString::number(from)
                                  : QStringLiteral("%1\u2013%2").arg(from).arg(ErrorClasses[k + 1].From - 1);
        painter.fillRect(QRect(x, top, swatch, swatch), QColor(ErrorClasses[k].Colour));
        painter.drawRect(QRect(x, top, swatch, swatch));
        x += swatch + swatch / 3;
        painter.drawText(QRect(x, line, a.width(), lineHeight), Qt::AlignVCenter | Qt::AlignLeft, label);
        x += painter.fontMetrics().horizontalAdvance(label) + swatch;
    }
    painter.end();
    return map;
}

QByteArray ErrorFiguresJson(const TErrorFigures& figures)
{
    QJsonObject object;
    object[QStringLiteral("method")] = figures.Method;
    object[QStringLiteral("largest")] = figures.Largest;
    object[QStringLiteral("mean")] = figures.Mean;
    object[QStringLiteral("share_over_2")] = figures.ShareOver2;
    object[QStringLiteral("depth_complexity")] = figures.DepthComplexity;
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}
