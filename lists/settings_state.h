#pragma once

#include <string>

#include "lists/settings_record.h"

// What the run keeps of the settings file: where it lies, its bytes and whether they were valid.
// Set by the settings file's glue when the main window is made and read by the value window's
// creation; one struct so that a new run starts from it in one call.
namespace plotaris {

struct SettingsFileState {
    // The directory that was current at start, ending with a separator; the settings file lies
    // there.
    std::string StartDir;
    // The settings file's bytes as read at start (also when not valid) and as written at close.
    SettingsBytes SettingsRecord{};
    // Set when a valid settings file was read at start; nothing clears it.
    bool SettingsLoaded = false;

    // As a new process has it.
    void Reset() { *this = SettingsFileState{}; }
};

extern SettingsFileState SettingsFile;

// The names the program's units use.
inline std::string& StartDir = SettingsFile.StartDir;
inline SettingsBytes& SettingsRecord = SettingsFile.SettingsRecord;
inline bool& SettingsLoaded = SettingsFile.SettingsLoaded;

}  // namespace plotaris
