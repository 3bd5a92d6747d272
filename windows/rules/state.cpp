// The main unit's shared state.
#include "windows/rules/state.h"

namespace plotaris {

UnitState Unit;

}  // namespace plotaris
