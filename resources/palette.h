#pragma once

#include <QRgb>
#include <array>
#include <cstdint>

// The colour value the program stores and its two palettes: the sixteen standard colours (the
// colour grid's cells and the icon's) and the fifteen pen colours of the plot.
namespace plotaris {

// A colour as the program stores it: red in the low byte, then green, then blue.
using Colour = std::uint32_t;

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kTeal = 0x808000;

// The sixteen colours of the classic default palette, in their usual order.
inline constexpr std::array<Colour, 16> kStandardColours = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// The pen colours, one for each graph in turn.
inline constexpr std::array<Colour, 15> PlotColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// The same colour as Qt's value.
inline QRgb ToQRgb(Colour c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
inline Colour FromQRgb(QRgb rgb) {
    return static_cast<Colour>(qRed(rgb)) | static_cast<Colour>(qGreen(rgb)) << 8 |
           static_cast<Colour>(qBlue(rgb)) << 16;
}

}  // namespace plotaris
