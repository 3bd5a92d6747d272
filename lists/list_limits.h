#pragma once

#include <cstddef>

// How large a function list file, and one item in it, may be. A file over either bound is refused
// when loaded and never written, so every list the program saves loads again.
namespace plotaris {

// The longest item. Plotting a text evaluates it at 401 columns; the engine's cost grows about
// linearly with the text's length, and the columns after the first two replay the text's recorded
// operations, so what a long item costs is mostly its extended maths. At this length the slowest
// texts found (nested tangents and cotangents, «tg(2*tg(...x))», whose arguments need the slow
// reduction) take about a quarter of a second to plot on the development machine, so no
// loadable item freezes the window. Every list an earlier version wrote (items of up to 1000
// characters) still loads. The function box itself stops at 255 characters.
inline constexpr std::size_t kMaxListItemBytes = 10000;

// The largest file: a thousand of the longest texts the function box takes, many thousands of
// ordinary ones. Reading stops here, so a device or a huge file never fills the memory, and the
// list window's own cost per item stays bounded (about 25 MB and a fifth of a second for a file
// of one-character items on the development machine).
inline constexpr std::size_t kMaxListFileBytes = 256 * 1024;

}  // namespace plotaris
