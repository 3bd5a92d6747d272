#pragma once

#include <cstdint>

#include "resources/palette.h"

// Shared state of the main unit: the scale, the redraw flag and the pen. Plain C++, below the
// windows, so that the zoom window that sets it need not include the main window, and plotting
// and the rules can be tested without windows.
namespace plotaris {

struct UnitState {
    // Pixels per coordinate unit; never 0 when the main window uses it.
    std::uint16_t Scale = 200;
    // Set once the zoom window has been used; from then on every activation redraws the axes.
    bool RedrawOnActivate = false;
    // Index into PlotColors of the latest graph's colour.
    std::int32_t PenIndex = 0;

    // As a new process has it.
    void Reset() { *this = UnitState{}; }
};

extern UnitState Unit;

// The names the program's units use.
inline std::uint16_t& Scale = Unit.Scale;
inline bool& RedrawOnActivate = Unit.RedrawOnActivate;
inline std::int32_t& PenIndex = Unit.PenIndex;

}  // namespace plotaris
