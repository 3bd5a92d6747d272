#pragma once

#include <string>
#include <vector>

namespace plotaris {

// The list of drawn functions as the list commands and the exit window see it: the items' bytes,
// in order. The main window holds it.
class FunctionList {
  public:
    virtual int FunctionCount() const = 0;
    virtual std::string FunctionItem(int index) const = 0;
    virtual void AppendFunction(const std::string& bytes) = 0;
    virtual void DeleteFunction(int index) = 0;

  protected:
    ~FunctionList() = default;
};

// Every item, first to last.
std::vector<std::string> AllFunctions(const FunctionList& list);
// Replaces every item by `items`.
void ReplaceFunctions(FunctionList& list, const std::vector<std::string>& items);

}  // namespace plotaris
