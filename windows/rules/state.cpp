// The main unit's shared state.
#include "windows/rules/state.h"

namespace plotaris {

std::uint16_t Scale = 200;
bool RedrawOnActivate = false;
std::int32_t PenIndex = 0;

std::string StartDir;
std::array<std::uint8_t, 32> SettingsRecord{};
bool SettingsLoaded = false;

}  // namespace plotaris
