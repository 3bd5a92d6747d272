#pragma once

// The recorded outcomes of the engine: for each text and each x, the value's bits, the error code
// and the text of a platform error. The record is written once by engine_record and every later
// engine must reproduce it exactly.

#include <cstdint>
#include <string>
#include <vector>

namespace record {

// One evaluation, in a form that compares exactly: "v<20 hex digits of the value>/<code>", or
// "t<the platform error's text, spaces as _>/<code>".
std::string Outcome(const std::string& text, long double x);

// The plot's x for column W div 2 + k at a scale, computed as the plot computes it.
long double PlotX(int k, unsigned scale);

// The x values every recorded text is evaluated at.
std::vector<long double> RecordXs();

// Outcomes of one text at every x of RecordXs, equal neighbours written once with a count.
std::string Outcomes(const std::string& text);

std::string ToHex(const std::string& bytes);
std::string FromHex(const std::string& hex);
std::string BitsOf(long double v);
long double FromBits(const std::string& hex);

}  // namespace record
