#pragma once

// Saving the main window's function list to a list file and loading it back.

enum class SaveResult {
    Saved,
    Cancelled,  // the user closed the dialog; nothing was written
    Failed,     // reported to the user; an earlier file of that name is left whole
};

// Asks for a file name and writes the list to it; the list itself is left as it was.
SaveResult SaveFunctionList();
void SaveFlClick();
// Asks for a file name and replaces the list by the file's items, or refuses the file.
void LoadFlClick();
