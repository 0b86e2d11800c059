// Where the cells and their labels lie on a contact sheet of snapshots.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <cmath>

// A sheet is at most this wide and high, so that it stays a picture that viewers open.
constexpr int MaximumSheetSide = 16384;

// The sheet's background: the form's face as Qt's light palette draws it, whatever the desktop.
constexpr QRgb SheetFaceColour = 0xffefefef;

// Cells in reading order, each with its label underneath, separated and framed by a thin gap.
struct TSheetLayout
{
    int Columns = 1;
    int Rows = 1;
    QSize Cell;
    int Gap = 4;
    int LabelHeight = 24;
    int LabelPixels = 13;  // the label font's character height: the program's control font

    QSize Size() const
    {
        return {Columns * Cell.width() + (Columns + 1) * Gap, Rows * (Cell.height() + LabelHeight) + (Rows + 1) * Gap};
    }
    QRect CellRect(int index) const
    {
        const int column = index % Columns;
        const int row = index / Columns;
        return {Gap + column * (Cell.width() + Gap), Gap + row * (Cell.height() + LabelHeight + Gap), Cell.width(),
                Cell.height()};
    }
    QRect LabelRect(int index) const
    {
        const QRect cell = CellRect(index);
        return {cell.left(), cell.bottom() + 1, cell.width(), LabelHeight};
    }
};

// The layout for count cells of a size in device pixels, with gap and labels grown by the scale.
inline TSheetLayout SheetLayout(int columns, int count, QSize cell, double scale)
{
    TSheetLayout layout;
    layout.Columns = std::max(1, std::min(columns, count));
    layout.Rows = std::max(1, (count + layout.Columns - 1) / layout.Columns);
    layout.Cell = cell;
    layout.Gap = std::max(1, static_cast<int>(std::lround(4 * scale)));
    layout.LabelHeight = static_cast<int>(std::lround(24 * scale));
    layout.LabelPixels = static_cast<int>(std::lround(13 * scale));
    return layout;
}
