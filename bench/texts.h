#pragma once

#include <cstddef>

// Function texts that more than one benchmark times, so that their figures can be compared.
namespace bench {

// As long as the function box allows (255 characters), made of the ordinary functions and groups.
inline constexpr char kLong255[] =
    "(1+sin(x)*cos(2*x))/(2+cos(x)^2)+sqrt(abs(x-0.25)+1)*(3-x/4)-ln(2+x^2)/(1+exp(x/3))"
    "+arctg(x*(x+1)/(x+2))+((x+1)*(x+2)-(x+3)/(x+4))/((2*x+5)*(3+tg(x/5)))+abs(x*(x-1))^(1/2)"
    "-exp(-1*x^2)*(((x+1)*2-1)/3+1)+arcsin(x/2)*arccos(x/3)+(x^3+2*x^2)/(1+x^4)-pi/(17+x)";
inline constexpr std::size_t kLong255Length = 255;
static_assert(sizeof kLong255 - 1 == kLong255Length);

}  // namespace bench
