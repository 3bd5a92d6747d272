// libFuzzer target for the settings file reader: any bytes are either refused or decode to
// fields that, written again over the same bytes, give those bytes back; never a crash or a
// sanitizer report.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

#include "lists/settings_record.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "settings_fuzz: %s\n", what);
    std::abort();
}

bool Fits16(int v) {
    return v >= -32768 && v <= 32767;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<plotaris::Settings> settings = plotaris::DecodeSettings(bytes);

    const bool shouldBeValid =
        size == plotaris::kSettingsSize && plotaris::HasSettingsMarker(bytes);
    if (settings.has_value() != shouldBeValid) Fail("validity is not the size and the marker");
    if (!settings) return 0;

    if (!Fits16(settings->MainLeft) || !Fits16(settings->MainTop) || !Fits16(settings->FvLeft) ||
        !Fits16(settings->FvTop))
        Fail("a position outside the signed 16-bit range");

    // Written over a record of other bytes: everything but bytes 26 and 27 comes from the
    // fields and the marker alone.
    plotaris::SettingsBytes other{};
    other.fill(0xA5);
    const plotaris::SettingsBytes again = plotaris::EncodeSettings(*settings, other);
    if (!std::equal(again.begin(), again.begin() + 26, bytes.begin()) ||
        !std::equal(again.begin() + 28, again.end(), bytes.begin() + 28))
        Fail("bytes 0 to 25 or 28 to 31 do not come back");
    if (again[26] != 0xA5 || again[27] != 0xA5) Fail("bytes 26 and 27 were not kept");

    const std::optional<plotaris::Settings> decodedAgain = plotaris::DecodeSettings(again);
    if (!decodedAgain || decodedAgain->MainLeft != settings->MainLeft ||
        decodedAgain->MainTop != settings->MainTop || decodedAgain->FvLeft != settings->FvLeft ||
        decodedAgain->FvTop != settings->FvTop || decodedAgain->MainColor != settings->MainColor)
        Fail("the written record does not read back");
    return 0;
}
