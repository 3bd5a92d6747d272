#pragma once

// Plotting a function text over the picture.

#include <string>

#include "main/canvas.h"

namespace plotaris {

enum class PlotOutcome {
    Completed,    // drawn over the whole width (columns without a value left out)
    Empty,        // nothing to plot; nothing changed
    SyntaxError,  // stopped at the first column that reported it
};

struct PlotResult {
    PlotOutcome outcome;
    std::string text;  // the lower-cased copy that was evaluated
};

// Draws the function text over the canvas in the next pen colour of the cycle, skipping the
// window's background colour.
PlotResult PlotFunction(Canvas& canvas, const std::string& text, Colour background);

}  // namespace plotaris
