// Where the cells, their labels, the headings and the title lie on a contact sheet of snapshots.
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

// Cells in reading order, separated and framed by a thin gap. One varied parameter labels each
// cell underneath; two label the columns above and the rows at the left instead. A title, when
// given, stands above everything.
struct TSheetLayout
{
    int Columns = 1;
    int Rows = 1;
    QSize Cell;
    int Gap = 4;
    int LabelHeight = 24;    // 0 on a grid of two parameters
    int LabelPixels = 13;    // the label font's character height: at least the program's control font
    int HeadingHeight = 0;   // the column headings' band; 0 unless a grid
    int RowHeadingWidth = 0; // the row headings' band; 0 unless a grid
    int TitleHeight = 0;     // 0 without a title
    int TitlePixels = 0;

    QSize Size() const
    {
        return {RowHeadingWidth + Columns * Cell.width() + (Columns + 1) * Gap,
                TitleHeight + HeadingHeight + Rows * (Cell.height() + LabelHeight) + (Rows + 1) * Gap};
    }
    QRect CellRect(int index) const
    {
        const int column = index % Columns;
        const int row = index / Columns;
        return {RowHeadingWidth + Gap + column * (Cell.width() + Gap),
                TitleHeight + HeadingHeight + Gap + row * (Cell.height() + LabelHeight + Gap), Cell.width(),
                Cell.height()};
    }
    QRect LabelRect(int index) const
    {
        const QRect cell = CellRect(index);
        return {cell.left(), cell.bottom() + 1, cell.width(), LabelHeight};
    }
    QRect ColumnHeadingRect(int column) const
    {
        return {CellRect(column).left(), TitleHeight, Cell.width(), HeadingHeight};
    }
    QRect RowHeadingRect(int row) const
    {
        return {Gap, CellRect(row * Columns).top(), RowHeadingWidth - Gap, Cell.height()};
    }
    QRect TitleRect() const { return {0, 0, Size().width(), TitleHeight}; }
};

// The layout for count cells of a size in device pixels, with gap and texts grown by the scale.
// The labels follow the cell, so that a sheet fitted to a slide keeps them readable: 13 pixels
// times the scale, or 4 % of the cell's height where that is more.
inline TSheetLayout SheetLayout(int columns, int count, QSize cell, double scale, bool grid = false, bool title = false)
{
    TSheetLayout layout;
    layout.Columns = std::max(1, std::min(columns, count));
    layout.Rows = std::max(1, (count + layout.Columns - 1) / layout.Columns);
    layout.Cell = cell;
    layout.Gap = std::max(1, static_cast<int>(std::lround(4 * scale)));
    layout.LabelPixels = static_cast<int>(std::max(std::lround(13 * scale), std::lround(0.04 * cell.height())));
    // The label band keeps the control's proportion: 24 pixels for 13-pixel text.
    const int band = static_cast<int>(std::lround(layout.LabelPixels * 24.0 / 13.0));
    layout.LabelHeight = grid ? 0 : band;
    layout.HeadingHeight = grid ? band : 0;
    layout.RowHeadingWidth = grid ? 8 * layout.LabelPixels : 0;
    layout.TitlePixels = title ? static_cast<int>(std::lround(layout.LabelPixels * 1.5)) : 0;
    layout.TitleHeight = 2 * layout.TitlePixels;
    return layout;
}
