#pragma once

#include <QRgb>
#include <array>

#include "windows/rules/state.h"

// Colours: the program's colour value beside Qt's, and the rules of the colour grid's sixteen
// cells, free of widgets.
namespace plotaris {

inline QRgb ToQRgb(Colour c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
inline Colour FromQRgb(QRgb rgb) {
    return static_cast<Colour>(qRed(rgb)) | static_cast<Colour>(qGreen(rgb)) << 8 |
           static_cast<Colour>(qBlue(rgb)) << 16;
}

}  // namespace plotaris

namespace colour_grid {

inline constexpr int kColumns = 4;
inline constexpr int kRows = 4;
inline constexpr int kCellWidth = 46;
inline constexpr int kCellHeight = 26;

// The sixteen colours of the classic default palette, cell 0 at the top left, row by row.
inline constexpr std::array<plotaris::Colour, kColumns* kRows> kColours = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// The colours' names, in Lithuanian (UTF-8), as a screen reader says them.
inline constexpr std::array<const char*, kColumns* kRows> kColourNames = {
    "juoda",          "kaštoninė",      "žalia", "alyvuogių", "tamsiai mėlyna", "violetinė",
    "žalsvai mėlyna", "šviesiai pilka", "pilka", "raudona",   "salotinė",       "geltona",
    "mėlyna",         "purpurinė",      "žydra", "balta",
};

// The cell a key moves a pick to from `cell`, by columns and rows, staying inside the grid.
int CellMovedBy(int cell, int columns, int rows);

// The cell under a point of the grid; a point outside counts as the nearest edge cell.
int CellAt(int x, int y);

// Readable on the colour: each of red, green and blue full where the colour's is dark, else 0.
plotaris::Colour Contrast(plotaris::Colour colour);

}  // namespace colour_grid
