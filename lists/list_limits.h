#pragma once

#include <cstddef>

// How large a function list file, and one item in it, may be. A file over either bound is refused
// when loaded and never written, so every list the program saves loads again.
namespace plotaris {

// The longest item. Plotting a text evaluates it at 401 columns and the engine's cost grows with
// the text's length (about as its square for long operator chains); at this length the slowest
// texts found (products and quotients of numbers such as 1e4095, whose conversion is slow) take
// about half a second to plot on the development machine, so no loadable item freezes the
// window. The function box itself stops at 255 characters.
inline constexpr std::size_t kMaxListItemBytes = 1000;

// The largest file: a thousand of the longest texts the function box takes, many thousands of
// ordinary ones. Reading stops here, so a device or a huge file never fills the memory, and the
// list window's own cost per item stays bounded (about 25 MB and a fifth of a second for a file
// of one-character items on the development machine).
inline constexpr std::size_t kMaxListFileBytes = 256 * 1024;

}  // namespace plotaris
