// The picture's geometry, its mappings between pixels and coordinates, and the empty axes.
#include "main/plot_area.h"

#include <cmath>

#include "engine/number_format.h"
#include "windows/rules/state.h"

namespace plotaris {

long double ColumnToX(int k) {
    return static_cast<long double>(k) / Scale;
}

std::optional<std::int64_t> ValueToRow(long double y) {
    const long double product = y * Scale;
    // Casting an out-of-range value is undefined, so check first; NaN fails both comparisons.
    if (!(product > -2147483649.0L && product < 2147483648.0L)) return std::nullopt;
    // Truncation toward zero through the rounding the FPU already uses: a plain cast switches the
    // x87 rounding mode twice per column. The product is within 32 bits here, so every step is
    // exact.
    long whole = std::lrint(product);
    const long double rounded = static_cast<long double>(whole);
    if (product >= 0 ? rounded > product : rounded < product) whole += product >= 0 ? -1 : 1;
    return std::int64_t{H / 2} - static_cast<std::int32_t>(whole);
}

long double PointerToX(int X) {
    return static_cast<long double>(X) / Scale - (W * 0.5L) / Scale;
}

long double PointerToY(int Y) {
    return -(static_cast<long double>(Y) / Scale - (H * 0.5L) / Scale);
}

ScaleTexts DrawAxes(Canvas& canvas, char decimalSeparator) {
    canvas.SetPenColour(kBlack);
    canvas.Rectangle(-1, -1, W + 1, H + 1);
    canvas.MoveTo(W / 2, 0);
    canvas.LineTo(W / 2, H);
    canvas.MoveTo(0, H / 2);
    canvas.LineTo(W, H / 2);
    for (int k = -(W / 2) / 40; W / 2 + 40 * k < W; ++k) {
        canvas.MoveTo(W / 2 + 40 * k, H / 2 - 1);
        canvas.LineTo(W / 2 + 40 * k, H / 2 + 2);
    }
    for (int k = -(H / 2) / 40; H / 2 + 40 * k < H; ++k) {
        canvas.MoveTo(W / 2 - 1, H / 2 + 40 * k);
        canvas.LineTo(W / 2 + 2, H / 2 + 40 * k);
    }
    ScaleTexts texts;
    texts.unit =
        engine::FormatGeneral((W * 0.5L) / Scale - (W * 0.5L - 40) / Scale, decimalSeparator);
    texts.xmax = "X (max)=" + engine::FormatGeneral((W * 0.5L) / Scale, decimalSeparator);
    texts.ymax = "Y (max)=" + engine::FormatGeneral((H * 0.5L) / Scale, decimalSeparator);
    PenIndex = 0;
    return texts;
}

}  // namespace plotaris
