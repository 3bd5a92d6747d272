// Reading and replacing the whole function list through the list commands' interface.
#include "lists/function_list.h"

namespace plotaris {

std::vector<std::string> AllFunctions(const FunctionList& list) {
    std::vector<std::string> items;
    items.reserve(list.FunctionCount());
    for (int i = 0; i < list.FunctionCount(); ++i) items.push_back(list.FunctionItem(i));
    return items;
}

void ReplaceFunctions(FunctionList& list, const std::vector<std::string>& items) {
    for (int i = list.FunctionCount() - 1; i >= 0; --i) list.DeleteFunction(i);
    for (const std::string& item : items) list.AppendFunction(item);
}

}  // namespace plotaris
