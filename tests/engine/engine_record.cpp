// Writes the engine's outcomes for the fuzz seeds and crash inputs and for generated texts, one
// line per text: the text's bytes in hex, a tab, its outcomes (outcome_record.h). The committed
// record is what every later engine must reproduce:
//   build/tests/engine/engine_record fuzz/corpus fuzz/regressions >
//   tests/engine/data/engine_outcomes.txt

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/outcome_record.h"
#include "tests/engine/splitmix.h"

namespace {

using Random = SplitMix;

// Entries are drawn by index, so adding, removing or reordering one changes the texts generated
// from this seed. The record's test reads its texts from the record itself, so such a change shows
// only once the record is written again.
const char* const kNames[] = {"abs", "sqr",  "exp",   "sqrt",   "ln",      "sin",    "cos",
                              "tg",  "ctg",  "arctg", "arcctg", "arcsin",  "arccos", "SIN",
                              "Cos", "sinx", "",      "q",      "arcsinus"};
const char kOperators[] = "+-*/^";

// Leading zeros can occur, and a count of 0 gives an empty string, which Number uses for forms
// such as "12." with nothing after the point.
std::string Digits(Random& r, unsigned count) {
    std::string s;
    for (unsigned i = 0; i < count; ++i) s += static_cast<char>('0' + r.Below(10));
    return s;
}

// The cases vary length and magnitude: up to 25 digits in a row, up to 59 zeros after the point,
// and exponents of up to four digits, so "5e9999" lies beyond the range of an extended value.
std::string Number(Random& r) {
    switch (r.Below(9)) {
        case 0:
            return Digits(r, 1 + r.Below(3));
        case 1:
            return Digits(r, 1 + r.Below(3)) + "." + Digits(r, r.Below(4));
        case 2:
            return "." + Digits(r, 1 + r.Below(5));
        case 3:
            return Digits(r, 1 + r.Below(25));
        case 4:
            return Digits(r, 1 + r.Below(20)) + "." + Digits(r, r.Below(20));
        case 5:
            return Digits(r, 1 + r.Below(3)) + "e" + Digits(r, 1 + r.Below(4));
        case 6:
            return Digits(r, 1 + r.Below(19)) + "E+" + Digits(r, 1 + r.Below(4));
        case 7:
            return "0." + std::string(r.Below(60), '0') + Digits(r, 1 + r.Below(22));
        default:
            return std::to_string(r.Below(10));
    }
}

// Of eight equal draws, four give the variable in either case, one gives pi and three a number.
std::string Operand(Random& r) {
    switch (r.Below(8)) {
        case 0:
        case 1:
        case 2:
            return "x";
        case 3:
            return "pi";
        case 4:
            return "X";
        default:
            return Number(r);
    }
}

// Depth falls by one per level and 0 forces an operand, so the recursion ends; from depth 6 at
// most 2^6 = 64 operands result. Operands get no parentheses of their own: "1+2" times "3" becomes
// "1+2*3", and a minus can follow an operator, as in "2*-x".
std::string Expression(Random& r, int depth) {
    const unsigned kind = depth <= 0 ? 0 : r.Below(6);
    std::string s;
    if (kind == 0) {
        s = Operand(r);
    } else if (kind <= 2) {
        s = Expression(r, depth - 1) + kOperators[r.Below(5)] + Expression(r, depth - 1);
    } else if (kind == 3) {
        // The std::string makes this a string concatenation; two plain character pointers can't be
        // added.
        s = kNames[r.Below(sizeof kNames / sizeof kNames[0])] + std::string("(") +
            Expression(r, depth - 1) + ")";
    } else if (kind == 4) {
        s = "(" + Expression(r, depth - 1) + ")";
    } else {
        s = "-" + Expression(r, depth - 1);
    }
    return s;
}

// Now and then a text is spoiled: a character dropped, doubled or replaced, spaces put in.
void Spoil(Random& r, std::string& s) {
    static const char kNoise[] = "()+-*/^#. e0x";
    const unsigned edits = r.Below(3);
    // An erase can empty the text, and the check then stops the loop before a position is drawn
    // from a length of 0.
    for (unsigned i = 0; i < edits && !s.empty(); ++i) {
        const std::size_t at = r.Below(static_cast<unsigned>(s.size()));
        switch (r.Below(4)) {
            case 0:
                s.erase(at, 1);
                break;
            case 1:
                s.insert(at, 1, s[at]);
                break;
            case 2:
                // The size less one leaves out the terminating zero byte.
                s[at] = kNoise[r.Below(sizeof kNoise - 1)];
                break;
            default:
                s.insert(at, 1, ' ');
                break;
        }
    }
}

std::vector<std::string> GeneratedTexts() {
    std::vector<std::string> texts;
    // The fixed seed makes repeated runs generate the same texts.
    Random r{20261224};
    for (int i = 0; i < 2600; ++i) {
        std::string s = Expression(r, 1 + static_cast<int>(r.Below(6)));
        if (r.Below(5) == 0) Spoil(r, s);
        // Only Spoil can empty a text, by dropping its last character.
        if (!s.empty()) texts.push_back(s);
    }
    // Long texts, whose cost grows with their length.
    std::string sum = "x", nested, product = "x";
    // The three come to 3001, 1601 and 5401 characters; the nested one opens and closes 400
    // parentheses.
    for (int i = 0; i < 1500; ++i) sum += "+x";
    for (int i = 0; i < 400; ++i) nested += "(";
    nested += "x";
    for (int i = 0; i < 400; ++i) nested += "+1)";
    for (int i = 0; i < 600; ++i) product += "*1.0001/x";
    texts.push_back(sum);
    texts.push_back(nested);
    texts.push_back(product);
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> texts;
    for (int a = 1; a < argc; ++a) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(argv[a]))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory iteration has no specified order; sorting keeps the record's lines in a stable
        // order.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (!bytes.str().empty()) texts.push_back(bytes.str());
        }
    }
    for (std::string& t : GeneratedTexts()) texts.push_back(std::move(t));
    std::cout << "x";
    for (const long double x : record::RecordXs()) std::cout << ' ' << record::BitsOf(x);
    std::cout << '\n';
    // Hex keeps tabs and line breaks within a text from being taken for the record's own
    // separators.
    for (const std::string& t : texts)
        std::cout << record::ToHex(t) << '\t' << record::Outcomes(t) << '\n';
    return 0;
}
