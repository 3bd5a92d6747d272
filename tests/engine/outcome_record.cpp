/*
 * Turns one evaluation of a text into a short string that compares exactly, and supplies the x
 * values to evaluate at. Outcomes runs a text through Outcome at each x of RecordXs and joins the
 * results. Outcome sets the engine's shared XValue and EvalError before the call and reads
 * EvalError back afterwards, so two evaluations must not overlap.
 */
#include "tests/engine/outcome_record.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/engine.h"

namespace record {

std::string BitsOf(long double v) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &v, 10);  // the 80 bits of the value; the rest is padding
    std::string out;
    char digit[3];
    // The highest byte comes first, so sign and exponent lead: 1.0L gives 3fff8000000000000000.
    for (int i = 9; i >= 0; --i) {
        std::snprintf(digit, sizeof digit, "%02x", bytes[i]);
        out += digit;
    }
    return out;
}

long double FromBits(const std::string& hex) {
    unsigned char bytes[sizeof(long double)] = {};
    for (int i = 0; i < 10; ++i)
        bytes[9 - i] = static_cast<unsigned char>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    long double v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

std::string ToHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        out += digits[u >> 4];
        out += digits[u & 15];
    }
    return out;
}

std::string FromHex(const std::string& hex) {
    std::string out;
    // A last digit without a partner is dropped: "414" gives "A".
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoul(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::string Outcome(const std::string& text, long double x) {
    engine::XValue = x;
    engine::EvalError = 0;
    std::string out;
    try {
        out = "v" + BitsOf(engine::EvaluateExpression(text));
    } catch (const engine::FloatingPointError& e) {
        out = std::string("t") + e.what();
        for (char& c : out)
            if (c == ' ') c = '_';
    }
    // Read after the try, so a code set before a throw is kept as well.
    return out + "/" + std::to_string(engine::EvalError);
}

long double PlotX(int k, unsigned scale) {
    return static_cast<long double>(k) / static_cast<std::uint16_t>(scale);
}

std::vector<long double> RecordXs() {
    std::vector<long double> xs;
    // The first scale, one column to a unit, the largest and an odd one; edges, the middle and a
    // few columns between.
    for (const unsigned scale : {200U, 1U, 65535U, 3U})
        for (const int k : {-200, -37, 0, 1, 151})
            if (scale == 200U || k != 0) xs.push_back(PlotX(k, scale));
    // k = 0 is x = 0 at every scale, so only the first scale keeps it: 5 + 3 * 4 = 17 values.
    return xs;
}

std::string Outcomes(const std::string& text) {
    std::string out;
    std::string last;
    int repeats = 0;
    auto flush = [&] {
        if (repeats == 0) return;
        if (!out.empty()) out += ' ';
        out += last;
        if (repeats > 1) out += "*" + std::to_string(repeats);
    };
    for (const long double x : RecordXs()) {
        std::string one = Outcome(text, x);
        // An outcome is never empty, so the first one always differs from last and starts a run.
        // Outcomes A, A, B become "A*2 B".
        if (one == last) {
            ++repeats;
            continue;
        }
        flush();
        last = std::move(one);
        repeats = 1;
    }
    // The last run is still pending when the loop ends.
    flush();
    return out;
}

}  // namespace record
