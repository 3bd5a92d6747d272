// What the run keeps of the settings file.
#include "lists/settings_state.h"

namespace plotaris {

SettingsFileState SettingsFile;

}  // namespace plotaris
