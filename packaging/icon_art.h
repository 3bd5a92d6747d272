#pragma once

#include <QByteArray>
#include <QImage>

// The theme icons of the desktop, made from the window icon's own pixels so that the menu, the
// software centre and the window show one picture.
namespace icon_art {

// Largest size IconAtSize makes; the icon theme asks for nothing near it.
inline constexpr int kMaxIconSize = 1024;

// The window icon at size x size pixels, as ARGB32. A whole multiple of the icon's own size
// repeats every pixel; any other size averages, for each new pixel, the area of the picture it
// covers, so the pixel art stays sharp where it can and is never resampled blindly. A null image
// for a size below 1 or above kMaxIconSize.
QImage IconAtSize(int size);

// The window icon as an SVG document: one square of the picture's own grid per pixel (runs of
// equal pixels in a row joined into one rectangle), with crisp edges, so that it scales without
// inventing detail.
QByteArray IconSvg();

}  // namespace icon_art
