// The settings file's 32 bytes: the record encoded and decoded.
#include "lists/settings_record.h"

#include <algorithm>

namespace plotaris {

namespace {

// Byte offsets in the record. The marker fills bytes 0 to 17, each position takes two bytes and
// the colour takes 28 to 31, which leaves 26 and 27 to no field.
constexpr std::size_t kMainLeft = 18;
constexpr std::size_t kMainTop = 20;
constexpr std::size_t kFvLeft = 22;
constexpr std::size_t kFvTop = 24;
constexpr std::size_t kMainColor = 28;

// Going through 16 unsigned bits and then 16 signed ones restores the sign: bytes FE FF make
// 0xFFFE, which is -2. The index is not checked here; DecodeSettings checks the size before it
// calls.
int ReadInt16(std::span<const std::uint8_t> bytes, std::size_t at) {
    const auto raw = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
    return static_cast<std::int16_t>(raw);
}

std::uint32_t ReadUint32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Each byte is widened to unsigned before its shift, since a byte of 128 or more shifted by 24
    // would not fit a signed int.
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// A value outside -32768 to 32767 comes back different: 40000 is stored as 40 9C and read as
// -25536.
void WriteLow16(SettingsBytes& bytes, std::size_t at, int value) {
    const auto low = static_cast<std::uint32_t>(value) & 0xFFFFu;
    bytes[at] = static_cast<std::uint8_t>(low);
    bytes[at + 1] = static_cast<std::uint8_t>(low >> 8);
}

void WriteUint32(SettingsBytes& bytes, std::size_t at, std::uint32_t value) {
    // The lowest byte goes first, as ReadUint32 expects: 0x00FF8040 is stored as 40 80 FF 00.
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool IsSeparator(char c, char separator) {
    // Windows takes either slash in a path.
    return c == separator || (separator == '\\' && c == '/');
}

}  // namespace

bool HasSettingsMarker(std::span<const std::uint8_t> bytes) {
    // The size is compared first because std::equal reads as many bytes as the marker has,
    // whatever the span holds.
    return bytes.size() >= SettingsMarker.size() &&
           std::equal(SettingsMarker.begin(), SettingsMarker.end(), bytes.begin());
}

std::optional<Settings> DecodeSettings(std::span<const std::uint8_t> bytes) {
    // Exactly 32 bytes also keeps every fixed offset below within the span.
    if (bytes.size() != kSettingsSize || !HasSettingsMarker(bytes)) return std::nullopt;
    Settings s;
    s.MainLeft = ReadInt16(bytes, kMainLeft);
    s.MainTop = ReadInt16(bytes, kMainTop);
    s.FvLeft = ReadInt16(bytes, kFvLeft);
    s.FvTop = ReadInt16(bytes, kFvTop);
    s.MainColor = ReadUint32(bytes, kMainColor);
    return s;
}

SettingsBytes EncodeSettings(const Settings& settings, const SettingsBytes& previous) {
    // Starting from the previous record is what carries bytes 26 and 27 over; the marker and the
    // fields overwrite all the others.
    SettingsBytes bytes = previous;
    std::copy(SettingsMarker.begin(), SettingsMarker.end(), bytes.begin());
    WriteLow16(bytes, kMainLeft, settings.MainLeft);
    WriteLow16(bytes, kMainTop, settings.MainTop);
    WriteLow16(bytes, kFvLeft, settings.FvLeft);
    WriteLow16(bytes, kFvTop, settings.FvTop);
    WriteUint32(bytes, kMainColor, settings.MainColor);
    return bytes;
}

std::string WithSeparator(const std::string& dir, char separator) {
    // The empty test guards back(). It also keeps an empty directory from turning into the root,
    // so SettingsPath then gives the bare file name.
    if (dir.empty() || IsSeparator(dir.back(), separator)) return dir;
    return dir + separator;
}

std::string SettingsPath(const std::string& dir, char separator) {
    return WithSeparator(dir, separator) + kSettingsFileName;
}

}  // namespace plotaris
