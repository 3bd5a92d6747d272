/*
 * Pins down the 32-byte settings record byte by byte: an 18-byte marker, four signed 16-bit
 * positions, two bytes passed through as they are and a 32-bit colour, with the low byte first.
 * Records built by hand go through DecodeSettings, and the output of EncodeSettings is compared
 * with written-out bytes, so a mistake made alike in both directions still shows. The path of the
 * settings file and the run's shared settings state are tested after that.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lists/settings_record.h"
#include "lists/settings_state.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using plotaris::DecodeSettings;
using plotaris::EncodeSettings;
using plotaris::Settings;
using plotaris::SettingsBytes;

// A length byte and then the text without a closing zero: the value 17 and 17 characters, 18 bytes
// in all.
Bytes Marker(const std::string& text = "Plotaris:Cfg File") {
    Bytes bytes{static_cast<std::uint8_t>(text.size())};
    for (const char c : text) bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
}

// A valid 32-byte file with every field given as its bytes.
Bytes ValidFile() {
    // 18 bytes of marker and 14 of fields, so the positions start at offset 18, the uninterpreted
    // pair at 26 and the colour at 28.
    Bytes bytes = Marker();
    const Bytes fields = {
        0x2C, 0x01,              // MainLeft 300
        0xEC, 0xFF,              // MainTop -20
        0x00, 0x80,              // FvLeft -32768
        0xFF, 0x7F,              // FvTop 32767
        0xAB, 0xCD,              // not interpreted
        0x11, 0x22, 0x33, 0x44,  // MainColor
    };
    bytes.insert(bytes.end(), fields.begin(), fields.end());
    return bytes;
}

TEST(SettingsRecord, DecodesTheFieldsWithTheirSigns) {
    const Bytes file = ValidFile();
    ASSERT_EQ(file.size(), 32u);
    const std::optional<Settings> s = DecodeSettings(file);
    ASSERT_TRUE(s.has_value());
    // The bytes 2C 01 make 0x012C, which is 300; EC FF make 65516, which as a signed value is
    // 65516 - 65536 = -20.
    EXPECT_EQ(s->MainLeft, 300);
    EXPECT_EQ(s->MainTop, -20);
    EXPECT_EQ(s->FvLeft, -32768);
    EXPECT_EQ(s->FvTop, 32767);
    // Red is the low byte, the first one in the file.
    EXPECT_EQ(s->MainColor, 0x44332211u);
}

TEST(SettingsRecord, RefusesAnythingButExactly32BytesWithTheMarker) {
    const Bytes valid = ValidFile();
    Bytes longer = valid;
    longer.push_back(0);
    Bytes otherCase = Marker("plotaris:cfg file");
    // Filled up to 32 bytes below, so that the letters and not the size get it refused.
    otherCase.resize(32, 0);
    Bytes wrongLength = valid;
    wrongLength[0] = 18;
    Bytes lastMarkerByte = valid;
    // Index 17 is the last letter, so a comparison that stops one byte early would be caught.
    lastMarkerByte[17] = 'E';

    struct Case {
        const char* what;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"33 bytes beginning with the marker", longer},
        {"31 bytes", Bytes(valid.begin(), valid.end() - 1)},
        {"the first 10 bytes", Bytes(valid.begin(), valid.begin() + 10)},
        {"the marker alone", Marker()},
        {"nothing", {}},
        {"the marker in another case", otherCase},
        {"another length byte", wrongLength},
        {"the marker's last letter changed", lastMarkerByte},
        {"32 zero bytes", Bytes(32, 0)},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeSettings(c.bytes).has_value()) << c.what;
}

TEST(SettingsRecord, EncodesLittleEndianAndKeepsTheUninterpretedBytes) {
    SettingsBytes previous{};
    // Every byte but the pair at 26 is 0x5A, so anything else carried over from the previous
    // record would show in the result.
    previous.fill(0x5A);
    previous[26] = 0xAB;
    previous[27] = 0xCD;
    const SettingsBytes bytes = EncodeSettings({-20, 768, 1, -1, 0x00804020u}, previous);

    const Bytes marker = Marker();
    EXPECT_TRUE(std::equal(marker.begin(), marker.end(), bytes.begin()));
    const Bytes fields(bytes.begin() + 18, bytes.end());
    // 768 is 0x0300 and goes out as 00 03; the colour 0x00804020 goes out as 20 40 80 00.
    const Bytes expected = {0xEC, 0xFF, 0x00, 0x03, 0x01, 0x00, 0xFF,
                            0xFF, 0xAB, 0xCD, 0x20, 0x40, 0x80, 0x00};
    EXPECT_EQ(fields, expected);
}

TEST(SettingsRecord, PositionsKeepTheirLow16BitsAndComeBackSigned) {
    struct Case {
        int stored;
        int readBack;
    };
    // 70000 - 65536 = 4464, and 32768 is 0x8000, which reads back as -32768.
    const std::vector<Case> cases = {
        {-20, -20},         {0, 0},          {32767, 32767},
        {-32768, -32768},   {32768, -32768}, {65536 + 300, 300},
        {-65536 - 20, -20}, {70000, 4464},
    };
    for (const Case& c : cases) {
        // The value goes into the first and the fourth position, the two that are read back below.
        const SettingsBytes bytes = EncodeSettings({c.stored, 0, 0, c.stored, 0}, {});
        const std::optional<Settings> s = DecodeSettings(bytes);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->MainLeft, c.readBack) << c.stored;
        EXPECT_EQ(s->FvTop, c.readBack) << c.stored;
    }
}

TEST(SettingsRecord, PathHasExactlyOneSeparatorBeforeTheName) {
    struct Case {
        std::string dir;
        char separator;
        std::string path;
    };
    // With a backslash as separator a closing slash counts too, so C:/work/ gets nothing added;
    // with a slash as separator a closing backslash does not count.
    const std::vector<Case> cases = {
        {"/", '/', "/plotaris.cfg"},
        {"/home/user", '/', "/home/user/plotaris.cfg"},
        {"/home/user/", '/', "/home/user/plotaris.cfg"},
        {"C:\\", '\\', "C:\\plotaris.cfg"},
        {"C:\\work", '\\', "C:\\work\\plotaris.cfg"},
        {"C:/work/", '\\', "C:/work/plotaris.cfg"},
        // A backslash is an ordinary character of a POSIX name.
        {"/tmp/a\\", '/', "/tmp/a\\/plotaris.cfg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plotaris::SettingsPath(c.dir, c.separator), c.path) << c.dir;
    EXPECT_EQ(plotaris::WithSeparator("C:\\work", '\\'), "C:\\work\\");
    EXPECT_EQ(plotaris::WithSeparator("C:\\", '\\'), "C:\\");
}

TEST(SettingsRecord, PathTakesThePlatformsSeparatorByDefault) {
#ifdef _WIN32
    EXPECT_EQ(plotaris::SettingsPath("C:\\work"), "C:\\work\\plotaris.cfg");
    EXPECT_EQ(plotaris::SettingsPath("C:/work/"), "C:/work/plotaris.cfg");
#else
    EXPECT_EQ(plotaris::SettingsPath("/home/user"), "/home/user/plotaris.cfg");
    EXPECT_EQ(plotaris::SettingsPath("/tmp/a\\"), "/tmp/a\\/plotaris.cfg");
#endif
}

// The names the units use are the run's one state, and a new run starts it afresh in one call.
TEST(SettingsFileState, TheUnitsNamesAreTheStateAndResetStartsItAfresh) {
    // Written through the short names and read through SettingsFile, which shows that both reach
    // the same storage.
    plotaris::StartDir = "/run/";
    plotaris::SettingsRecord[26] = 7;
    plotaris::SettingsLoaded = true;
    EXPECT_EQ(plotaris::SettingsFile.StartDir, "/run/");
    EXPECT_EQ(plotaris::SettingsFile.SettingsRecord[26], 7);
    EXPECT_TRUE(plotaris::SettingsFile.SettingsLoaded);
    plotaris::SettingsFile.Reset();
    EXPECT_EQ(plotaris::StartDir, "");
    EXPECT_EQ(plotaris::SettingsRecord, plotaris::SettingsBytes{});
    EXPECT_FALSE(plotaris::SettingsLoaded);
}

}  // namespace
