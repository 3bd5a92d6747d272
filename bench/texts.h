#pragma once

#include <cstddef>
#include <string>

// Function texts that more than one benchmark times, so that their figures can be compared.
namespace bench {

// As long as the function box allows (255 characters), made of the ordinary functions and groups.
inline constexpr char kLong255[] =
    "(1+sin(x)*cos(2*x))/(2+cos(x)^2)+sqrt(abs(x-0.25)+1)*(3-x/4)-ln(2+x^2)/(1+exp(x/3))"
    "+arctg(x*(x+1)/(x+2))+((x+1)*(x+2)-(x+3)/(x+4))/((2*x+5)*(3+tg(x/5)))+abs(x*(x-1))^(1/2)"
    "-exp(-1*x^2)*(((x+1)*2-1)/3+1)+arcsin(x/2)*arccos(x/3)+(x^3+2*x^2)/(1+x^4)-pi/(17+x)";
inline constexpr std::size_t kLong255Length = 255;
static_assert(sizeof kLong255 - 1 == kLong255Length);

// `head`, then `join` + `unit` as many times as `length` allows.
inline std::string Repeat(std::string head, const std::string& join, const std::string& unit,
                          std::size_t length = kLong255Length) {
    while (head.size() + join.size() + unit.size() <= length) head += join + unit;
    return head;
}

// `open` as many times as `length` allows around `inner`, each closed by one ")".
inline std::string Nest(const std::string& open, const std::string& inner,
                        std::size_t length = kLong255Length) {
    std::string opens, closes;
    while (opens.size() + open.size() + inner.size() + closes.size() + 1 <= length) {
        opens += open;
        closes += ')';
    }
    return opens + inner + closes;
}

// Multiplies x by a number and divides it again, alternately, so that the graph stays y = x
// while every operand is a number to convert.
inline std::string TimesAndBack(const std::string& number, std::size_t length = kLong255Length) {
    std::string text = "x";
    for (bool times = true; text.size() + 1 + number.size() <= length; times = !times) {
        text += (times ? "*" : "/") + number;
    }
    return text;
}

}  // namespace bench
