// Decimal to extended conversion by a table of powers of ten: the number rule's fast path.
#include "engine/decimal_conversion.h"

#include <bit>
#include <cfloat>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// 10^q = (high:low) * 2^(exponent - 127), the 128 bits truncated, high's top bit set.
struct Power {
    std::uint64_t high;
    std::uint64_t low;
    std::int32_t exponent;
};

// Every power whose product with a 19-digit number can be a normal extended value, and a little.
constexpr int kLowest = -4966;
constexpr int kHighest = 4932;

// The top 128 bits of a big number held in 32-bit limbs, least significant first, and its
// bit length.
Power TopBits(const std::vector<std::uint32_t>& limbs, std::int64_t scale) {
    std::size_t top = limbs.size();
    while (top > 0 && limbs[top - 1] == 0) --top;
    const int leading = std::countl_zero(limbs[top - 1]);
    const std::int64_t bits = static_cast<std::int64_t>(top) * 32 - leading;
    // Bits [bits-128, bits) as two 64-bit words; below the number they are zero.
    auto bitAt = [&](std::int64_t from) {  // 64 bits starting at bit `from`
        std::uint64_t word = 0;
        for (int k = 63; k >= 0; --k) {
            const std::int64_t b = from + k;
            word <<= 1;
            if (b >= 0) word |= (limbs[static_cast<std::size_t>(b / 32)] >> (b % 32)) & 1U;
        }
        return word;
    };
    return {bitAt(bits - 64), bitAt(bits - 128), static_cast<std::int32_t>(bits - 1 - scale)};
}

// The table is built on first need, in both directions only as far as a number has asked: whole
// powers by multiplying an exact big number by ten, negative ones by dividing 2^M by ten, whose
// repeated floors are the floor of 2^M / 10^k, so the top bits stay a truncation of the truth.
class PowerTable {
  public:
    const Power& At(int q) {
        if (q >= 0) {
            while (static_cast<int>(positive_.size()) <= q) GrowPositive();
            return positive_[static_cast<std::size_t>(q)];
        }
        while (static_cast<int>(negative_.size()) <= -q) GrowNegative();
        return negative_[static_cast<std::size_t>(-q)];
    }

  private:
    // 2^M holds 10^-kLowest with more than 128 bits to spare.
    static constexpr std::int64_t kM = 16896;

    void GrowPositive() {
        if (positive_.empty()) {
            whole_ = {1};
        } else {
            std::uint64_t carry = 0;
            for (std::uint32_t& limb : whole_) {
                const std::uint64_t v = static_cast<std::uint64_t>(limb) * 10 + carry;
                limb = static_cast<std::uint32_t>(v);
                carry = v >> 32;
            }
            if (carry != 0) whole_.push_back(static_cast<std::uint32_t>(carry));
        }
        positive_.push_back(TopBits(whole_, 0));
    }

    void GrowNegative() {
        if (negative_.empty()) {
            fraction_.assign(kM / 32 + 1, 0);
            fraction_.back() = 1;  // 2^M
            negative_.push_back(TopBits(fraction_, kM));
        }
        std::uint64_t remainder = 0;
        for (std::size_t i = fraction_.size(); i-- > 0;) {
            const std::uint64_t v = (remainder << 32) | fraction_[i];
            fraction_[i] = static_cast<std::uint32_t>(v / 10);
            remainder = v % 10;
        }
        while (fraction_.size() > 1 && fraction_.back() == 0) fraction_.pop_back();
        negative_.push_back(TopBits(fraction_, kM));
    }

    std::vector<std::uint32_t> whole_;
    std::vector<std::uint32_t> fraction_;
    std::vector<Power> positive_;  // [q] for 10^q
    std::vector<Power> negative_;  // [k] for 10^-k; [0] unused
};

PowerTable& Table() {
    static PowerTable table;
    return table;
}

}  // namespace

bool NearestExtended(std::uint64_t leading, std::uint64_t following, int followingDigits,
                     std::int64_t power, long double& value) {
#if LDBL_MANT_DIG == 64 && defined(__SIZEOF_INT128__)
    using U128 = unsigned __int128;
    U128 digits = leading;
    for (int k = 0; k < followingDigits; ++k) digits *= 10;
    digits += following;
    if (digits == 0 || power < kLowest || power > kHighest) return false;
    const Power& p = Table().At(static_cast<int>(power));
    const auto digitsHigh = static_cast<std::uint64_t>(digits >> 64);
    const int shift = digitsHigh != 0 ? std::countl_zero(digitsHigh)
                                      : 64 + std::countl_zero(static_cast<std::uint64_t>(digits));
    const U128 w = digits << shift;
    const auto wHigh = static_cast<std::uint64_t>(w >> 64);
    const auto wLow = static_cast<std::uint64_t>(w);

    // Bits 64..255 of the 256-bit product w * (high:low). The table's truncation leaves the
    // product short of the truth by less than w < 2^128 units of its bit 0, and the dropped low
    // word by less than 2^64 more: together less than 2^64 + 1 units of bit 64.
    const U128 hh = static_cast<U128>(wHigh) * p.high;
    const U128 hl = static_cast<U128>(wHigh) * p.low;
    const U128 lh = static_cast<U128>(wLow) * p.high;
    const U128 ll = static_cast<U128>(wLow) * p.low;
    // Column sums of 64-bit words, from bit 64 up.
    const U128 c1 = (ll >> 64) + static_cast<std::uint64_t>(hl) + static_cast<std::uint64_t>(lh);
    const U128 c2 = (c1 >> 64) + (hl >> 64) + (lh >> 64) + static_cast<std::uint64_t>(hh);
    const U128 c3 = (c2 >> 64) + (hh >> 64);  // bits 192..255, no carry out
    auto top = static_cast<std::uint64_t>(c3);
    U128 below = static_cast<U128>(static_cast<std::uint64_t>(c2)) << 64 |
                 static_cast<std::uint64_t>(c1);       // bits 64..191
    std::int64_t exponent = p.exponent - shift + 128;  // of the product's bit 255
    if ((top >> 63) == 0) {
        // The product starts at bit 254: bring it up one, doubling the shortfall's bound.
        top = top << 1 | static_cast<std::uint64_t>(below >> 127);
        below <<= 1;
        --exponent;
    }
    // `below` holds the 128 bits under the 64-bit significand; the truth lies in
    // [below, below + 2^66), the bound doubled for the shift above. Round to nearest only when that
    // range keeps clear of the halfway point and of the next whole significand; a tie is left to
    // the C library.
    constexpr U128 kHalf = static_cast<U128>(1) << 127;
    constexpr U128 kDoubt = static_cast<U128>(1) << 66;
    bool up;
    if (below < kHalf && kHalf - below >= kDoubt) {
        up = false;
    } else if (below > kHalf && ~below >= kDoubt) {
        up = true;
    } else {
        return false;
    }
    if (up && ++top == 0) {
        top = std::uint64_t{1} << 63;
        ++exponent;
    }
    // exponent is that of the value's leading bit; the extended type's normal range.
    const std::int64_t biased = exponent + 16383;
    if (biased < 1 || biased > 32766) return false;
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &top, 8);
    const auto sign_exponent = static_cast<std::uint16_t>(biased);
    std::memcpy(bytes + 8, &sign_exponent, 2);
    std::memcpy(&value, bytes, sizeof value);
    return true;
#else
    (void)leading, (void)following, (void)followingDigits, (void)power, (void)value;
    return false;
#endif
}

}  // namespace engine
