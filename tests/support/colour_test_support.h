#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <array>

#include "windows/rules/state.h"

// The sixteen colours of the grid as red, green, blue, cell 0 first.
inline constexpr std::array<std::array<int, 3>, 16> kCellRgb = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

inline QRgb CellQRgb(int cell) {
    return qRgb(kCellRgb[cell][0], kCellRgb[cell][1], kCellRgb[cell][2]);
}

// The colour as the program hands it on: red in the low byte.
inline plotaris::Colour CellColour(int cell) {
    return static_cast<plotaris::Colour>(kCellRgb[cell][0] | kCellRgb[cell][1] << 8 |
                                         kCellRgb[cell][2] << 16);
}

inline QPoint CellOrigin(int cell) {
    return QPoint((cell % 4) * 46, (cell / 4) * 26);
}

inline QPoint CellCentre(int cell) {
    return CellOrigin(cell) + QPoint(23, 13);
}
