// Plotting a function text over the picture.
#include "main/plotting.h"

#include "engine/engine.h"
#include "main/plot_area.h"
#include "windows/rules/state.h"

namespace plotaris {

namespace {

std::string LowerAsciiLetters(std::string text) {
    // Only A-Z: the other bytes are Baltic letters of the code page and stay as typed.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return text;
}

}  // namespace

PlotResult PlotFunction(Canvas& canvas, const std::string& text, Colour background) {
    PlotResult result{PlotOutcome::Completed, LowerAsciiLetters(text)};
    if (result.text.empty()) {
        result.outcome = PlotOutcome::Empty;
        return result;
    }

    ++PenIndex;
    if (PenIndex >= 14) PenIndex = 0;
    // No wrap here: from 13 this reaches 14, white, the only way to get it.
    if (PlotColors[PenIndex] == background) ++PenIndex;
    canvas.SetPenColour(PlotColors[PenIndex]);

    bool penDown = false;
    for (int k = -(W / 2); k <= W / 2; ++k) {
        engine::XValue = ColumnToX(k);
        engine::EvalError = 0;
        bool drawable = false;
        std::int64_t row = 0;
        try {
            const long double y = engine::EvaluateExpression(result.text);
            if (engine::EvalError > 9) {
                result.outcome = PlotOutcome::SyntaxError;
                return result;
            }
            if (engine::EvalError == 0) {
                const auto r = ValueToRow(y);
                drawable = r && *r >= 0 && *r <= H;
                if (drawable) row = *r;
            }
        } catch (const engine::FloatingPointError&) {
            // A column the platform cannot compute is just not drawable; the graph goes on.
            drawable = false;
        }
        const int column = W / 2 + k;
        if (!drawable) {
            penDown = false;
        } else if (penDown) {
            canvas.LineTo(column, static_cast<int>(row));
        } else {
            canvas.MoveTo(column, static_cast<int>(row));
            penDown = true;
        }
    }
    canvas.SetPenColour(kBlack);
    return result;
}

}  // namespace plotaris
