#pragma once

#include <array>
#include <cstdint>
#include <string>

// Shared state of the main unit and the colour value. Plain C++, below the windows, so that the
// zoom and value windows that set and read it need not include the main window, and plotting
// and the rules can be tested without windows.
namespace plotaris {

// A colour as the program stores it: red in the low byte, then green, then blue.
using Colour = std::uint32_t;

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kTeal = 0x808000;

inline constexpr std::array<Colour, 15> PlotColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

// Pixels per coordinate unit; never 0 when the main window uses it.
extern std::uint16_t Scale;
// Set once the zoom window has been used; from then on every activation redraws the axes.
extern bool RedrawOnActivate;
// Index into PlotColors of the latest graph's colour.
extern std::int32_t PenIndex;

// The directory that was current at start, ending with a separator; the settings file lies there.
extern std::string StartDir;
// The settings file's 32 bytes as read at start (also when not valid) and as written at close.
extern std::array<std::uint8_t, 32> SettingsRecord;
// Set when a valid settings file was read at start; nothing clears it.
extern bool SettingsLoaded;

}  // namespace plotaris
