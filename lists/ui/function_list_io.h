#pragma once

class QWidget;

namespace plotaris {
class FunctionList;
}

// Saving the function list to a list file and loading it back: the glue between the list file's
// byte rules and the windows, beside the settings file's (settings_io).
namespace list_files {

enum class SaveResult {
    Saved,
    Cancelled,  // the user closed the dialog; nothing was written
    Failed,     // reported to the user; an earlier file of that name is left whole
};

// Asks for a file name (the dialog owned by `dialogParent`) and writes the list to it; the list
// itself is left as it was.
SaveResult SaveFunctionList(const plotaris::FunctionList& list, QWidget* dialogParent);
// Asks for a file name and replaces the list by the file's items, or refuses the file.
void LoadFunctionList(plotaris::FunctionList& list, QWidget* dialogParent);

}  // namespace list_files
