#pragma once

#include <cstdint>

namespace engine {

// The extended value nearest to digits * 10^power, for 0 < digits < 2^127 (38 decimal digits),
// found from a table of powers of ten with 128 significant bits. False when the table's truncation
// leaves the rounding in doubt or the result is not a normal finite number: the caller then asks
// the C library, which is exact but slow for large exponents.
bool NearestExtended(unsigned __int128 digits, std::int64_t power, long double& value);

}  // namespace engine
