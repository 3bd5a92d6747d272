#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The settings file: 32 bytes holding the main window's and the value window's positions and the
// main window's background colour, numbers little-endian.
namespace plotaris {

inline constexpr std::size_t kSettingsSize = 32;
using SettingsBytes = std::array<std::uint8_t, kSettingsSize>;

// The length-prefixed text that opens every settings file.
inline constexpr std::array<std::uint8_t, 18> SettingsMarker = {
    17, 'P', 'l', 'o', 't', 'a', 'r', 'i', 's', ':', 'C', 'f', 'g', ' ', 'F', 'i', 'l', 'e',
};

inline constexpr char kSettingsFileName[] = "plotaris.cfg";

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Positions are outer top-left corners in screen pixels. Only their low 16 bits are stored, and
// they are read back with their sign.
struct Settings {
    int MainLeft = 0;
    int MainTop = 0;
    int FvLeft = 0;
    int FvTop = 0;
    std::uint32_t MainColor = 0;  // red in the low byte, then green, then blue
};

// True when the bytes begin with the marker, byte for byte.
bool HasSettingsMarker(std::span<const std::uint8_t> bytes);

// The settings a file's bytes hold: only exactly 32 bytes that begin with the marker count.
std::optional<Settings> DecodeSettings(std::span<const std::uint8_t> bytes);

// The record to write: the marker and the fields, with bytes 26 and 27 kept from `previous`,
// which the program never interprets.
SettingsBytes EncodeSettings(const Settings& settings, const SettingsBytes& previous);

// The directory with one separator at its end; one that already ends with a separator (a root
// such as "/" or "C:\") and an empty text stay as they are.
std::string WithSeparator(const std::string& dir, char separator = kPathSeparator);

// Where the settings file of the directory lies.
std::string SettingsPath(const std::string& dir, char separator = kPathSeparator);

}  // namespace plotaris
