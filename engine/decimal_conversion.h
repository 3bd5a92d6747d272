#pragma once

// Decimal to extended conversion by a table of powers of ten, the fast path of the number rule.

#include <cstdint>

namespace engine {

// The extended value nearest to leading * 10^followingDigits + following, times 10^power, for a
// nonzero number of at most 38 digits (leading < 10^19, following < 10^followingDigits <= 10^19;
// following may reach 10^followingDigits when the caller adds one), found from a table of powers
// of ten with 128 significant bits. False when the table's truncation leaves the rounding in
// doubt, when the result is not a normal finite number, or where the platform lacks the x87
// extended type or 128-bit integers: the caller then asks the C library, which is exact but slow
// for large exponents.
bool NearestExtended(std::uint64_t leading, std::uint64_t following, int followingDigits,
                     std::int64_t power, long double& value);

}  // namespace engine
