// The expression engine: the pre-pass, the searches for the innermost group and its operators, the
// reductions and functions, and the replay of a text evaluated again.
#include "engine/engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/c_locale_number.h"
#include "engine/steps.h"

namespace engine {

long double XValue = 0.0L;
std::uint8_t EvalError = 0;

namespace {

// Significand C90FDAA22168C235 with biased exponents 4000 (pi) and 3FFF (pi/2): the integer is
// exact in the 64-bit significand, and the power of two scales it without rounding.
constexpr std::uint64_t kPiSignificand = 0xC90FDAA22168C235ULL;

}  // namespace

// Names are compared after the pre-pass has lowered A-Z.
enum class Function : std::uint8_t {
    None,
    Abs,
    Sqr,
    Exp,
    Sqrt,
    Ln,
    Sin,
    Cos,
    Tg,
    Ctg,
    Arctg,
    Arcctg,
    Arcsin,
    Arccos
};

namespace {

Function LookUp(std::string_view name) {
    switch (name.size()) {
        case 2:
            if (name == "ln") return Function::Ln;
            if (name == "tg") return Function::Tg;
            break;
        case 3:
            if (name == "abs") return Function::Abs;
            if (name == "sqr") return Function::Sqr;
            if (name == "exp") return Function::Exp;
            if (name == "sin") return Function::Sin;
            if (name == "cos") return Function::Cos;
            if (name == "ctg") return Function::Ctg;
            break;
        case 4:
            if (name == "sqrt") return Function::Sqrt;
            break;
        case 5:
            if (name == "arctg") return Function::Arctg;
            break;
        case 6:
            if (name == "arcctg") return Function::Arcctg;
            if (name == "arcsin") return Function::Arcsin;
            if (name == "arccos") return Function::Arccos;
            break;
        default:
            break;
    }
    return Function::None;
}

[[noreturn]] void Raise(const char* text) {
    throw FloatingPointError(text);
}

// Every value in the engine is finite, so a non-finite result is the platform's overflow or
// invalid operation; checking the result is cheaper and steadier than reading the FPU flags.
inline long double Checked(long double r) {
    // r - r is 0 for a finite r and a NaN otherwise: no constant to load, where a comparison with
    // the largest value loads it as an extended constant, a slow load on this processor.
    if (std::isnan(r - r)) Raise(std::isnan(r) ? kInvalidText : kOverflowText);
    return r;
}

// Whole-number powers of a base of 0 or less, by squaring so that no exponent can take long.
long double WholePower(long double base, std::uint64_t n) {
    long double result = 1.0L;
    while (n != 0) {
        if (n & 1U) result = Checked(result * base);
        n >>= 1U;
        if (n != 0) base = Checked(base * base);
    }
    return result;
}

// Sine and cosine with one argument reduction where the C library offers it; glibc's sincosl gives
// the same bits as its sinl and cosl apart.
inline void SinCos(long double v, long double& s, long double& c) {
#if defined(__GLIBC__)
    sincosl(v, &s, &c);
#else
    s = std::sin(v);
    c = std::cos(v);
#endif
}

// A splice inserts "#", "+#" or nothing: byte by byte, cheaper than a call of memcpy.
inline void Put(char* to, std::string_view insert) {
    for (const char c : insert) *to++ = c;
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Moves the slots of `count` placeholders toward the front (to < from; the two may overlap), a
// slot at a time: the slots moved are mostly few, for which a call of memmove costs more than the
// copy. Each slot is read before it is written and every write lies in front of the next read.
inline void MoveSlots(long double* to, const long double* from, Pos count) {
#if defined(__SSE2__)
    if constexpr (sizeof(long double) == 16) {
        if (count <= 8) {
            for (Pos i = 0; i < count; ++i)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
            return;
        }
    }
#endif
    std::memmove(to, from, count * sizeof(long double));
}

}  // namespace

// Whether a splice of `count` characters at `at` by `insertSize` moves the shorter front of the
// text instead of its rest. Reductions mostly happen near the front of what is left, so a long
// text then costs about linearly instead of as its square. A short rest is moved at once; weighing
// the sides would cost more than it saves. Slots are sixteen bytes each: a few dozen placeholders
// behind a reduction near the front («x+exp(x)+exp(x)+…») outweigh the whole text. Known before
// the text moves, so that a reduction can store its value in the slot it ends up in before any
// call: an extended value kept across a call goes through memory, and on this processor reading
// back an 80-bit store waits for it.
[[gnu::always_inline]] inline bool Evaluation::MovesFront(Pos at, Pos count) {
    const Pos tail = WorkLength() + 1 - (at + count);
    const Pos tailSlots =
        cursor_.LastPlaceholder >= at + count ? cursor_.LastPlaceholder + 1 - (at + count) : 0;
    const Pos tailWeight = tail + tailSlots * sizeof(long double);
    if (tailWeight <= 256) return false;
    const Pos head = at - 1;
    return head + std::min(head, cursor_.LastPlaceholder) * sizeof(long double) < tailWeight;
}

// The front's side of a splice: what stands before `at` moves toward the back, with its
// placeholders' slots, and the text's origin moves on with it.
[[gnu::noinline]] void Evaluation::SpliceByMovingFront(Pos at, Pos count, std::string_view insert) {
    const Pos removed = count - insert.size();
    const Pos head = at - 1;
    const Pos headSlots = std::min(head, cursor_.LastPlaceholder);
    char* w = Text();
    std::memmove(w + 1 + removed, w + 1, head);
    long double* slots = Slots();
    if (headSlots > 0)
        std::memmove(slots + 1 + removed, slots + 1, headSlots * sizeof(long double));
    TextOrigin += removed;
    Put(Text() + at, insert);
    WorkLen -= removed;
}

// The rest's side: what follows the replaced characters moves toward the front; its slots are the
// caller's to move, where it holds placeholders.
void Evaluation::SpliceByMovingRest(Pos at, Pos count, std::string_view insert) {
    char* w = Text();
    std::memmove(w + at + insert.size(), w + at + count, WorkLength() + 1 - (at + count));
    Put(w + at, insert);
    WorkLen = WorkLength() - count + insert.size();
}

// Replaces `count` characters from `at` by the shorter `insert`. True when the rest moved.
bool Evaluation::Splice(Pos at, Pos count, std::string_view insert) {
    if (MovesFront(at, count)) {
        SpliceByMovingFront(at, count, insert);
        return false;
    }
    SpliceByMovingRest(at, count, insert);
    return true;
}

// A minus at m that leaves the text with what follows it (an operand, a group) leaves a "+" in its
// place, unless it stands at the start of the text or right after "(", where it was a sign only.
inline bool Evaluation::MinusLeavesPlus(Pos m) {
    return m >= 2 && CharAt(m - 1) != '(';
}

// Takes the minus in front of a group's "(" out of the text, for the caller to negate the group's
// value. True when there was a minus.
bool Evaluation::RemoveMinusBeforeGroup() {
    const Pos m = GroupStart - 1;
    if (CharAt(m) != '-') return false;
    if (MinusLeavesPlus(m)) {
        Text()[m] = '+';
    } else {
        Splice(m, 1, {});
        --GroupStart;
        --GroupEnd;
    }
    return true;
}

const long double kPi = static_cast<long double>(kPiSignificand) * 0x1p-62L;
const long double kHalfPi = static_cast<long double>(kPiSignificand) * 0x1p-63L;

namespace {

// What each byte is to the searches, by one look-up instead of a chain of compares: the round of
// operators it belongs to (its bit is the round's number) and whether it is a delimiter.
constexpr unsigned char kPowerBit = 1, kProductBit = 2, kSumBit = 4, kRoundBits = 7;
constexpr unsigned char kDelimiterBit = 8;

constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> t{};
    for (const char c : {'^', '*', '/', '(', ')', '+', '-'})
        t[static_cast<unsigned char>(c)] = kDelimiterBit;
    t['^'] |= kPowerBit;
    t['*'] |= kProductBit;
    t['/'] |= kProductBit;
    t['+'] |= kSumBit;
    t['-'] |= kSumBit;
    return t;
}
constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

inline unsigned ClassOf(char c) {
    return kClasses[static_cast<unsigned char>(c)];
}

}  // namespace

bool IsDelimiter(char c) {
    return (ClassOf(c) & kDelimiterBit) != 0;
}

void Evaluation::SetWorkingText(std::string_view text) {
    TextOrigin = 0;
    cursor_.GroupKnown = false;
    const auto hash = text.rfind('#');
    cursor_.LastPlaceholder = hash == std::string_view::npos ? 0 : hash + 1;
    cursor_.CloseSearchFrom = 1;
    cursor_.FreshGroup = true;
    if (WorkText.size() < text.size() + 2) WorkText.resize(text.size() + 2);
    std::memcpy(WorkText.data() + 1, text.data(), text.size());
    WorkLen = text.size();
    if (ValueSlots.size() < text.size() + 2) ValueSlots.resize(text.size() + 2, 0.0L);
}

std::string_view Evaluation::WorkingText() {
    return std::string_view(Text() + 1, WorkLen);
}

namespace {

// The pre-pass without a branch per byte: what each byte becomes, whether it stays, how it moves
// the balance of parentheses, and whether it is a "#".
struct PrePassTables {
    std::array<char, 256> lowered{};
    std::array<unsigned char, 256> kept{};
    std::array<signed char, 256> balance{};
    std::array<unsigned char, 256> hash{};
};

constexpr PrePassTables MakePrePassTables() {
    PrePassTables t;
    for (int c = 0; c < 256; ++c) {
        const bool upper = c >= 'A' && c <= 'Z';
        t.lowered[c] = static_cast<char>(upper ? c + 32 : c);
        t.kept[c] = c == ' ' ? 0 : 1;
        t.balance[c] = c == '(' ? 1 : c == ')' ? -1 : 0;
        t.hash[c] = c == '#' ? 1 : 0;
    }
    return t;
}
constexpr PrePassTables kPrePass = MakePrePassTables();

}  // namespace

namespace {

// The scans of the text look at 16 bytes at once where the processor offers it: a mask of the
// bytes that match, from which the first or last match is read off, so that a long run without a
// match costs a fraction of a look per byte. Each helper searches s[from, to) and gives `to` (for
// the forward searches) or `none` (backward) when nothing matches.
#if defined(__SSE2__)
using Block = __m128i;
constexpr Pos kBlock = 16;

inline Block Load(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const Block*>(p));
}
inline Block Same(Block v, char c) {
    return _mm_cmpeq_epi8(v, _mm_set1_epi8(c));
}
inline unsigned Bits(Block m) {
    return static_cast<unsigned>(_mm_movemask_epi8(m));
}

struct OneOf2 {
    char a, b;
    Block Matches(Block v) const { return _mm_or_si128(Same(v, a), Same(v, b)); }
    unsigned Mask(Block v) const { return Bits(Matches(v)); }
    bool Is(char c) const { return c == a || c == b; }
};

struct Delimiters {
    unsigned Mask(Block v) const {
        const Block m =
            _mm_or_si128(_mm_or_si128(_mm_or_si128(Same(v, '^'), Same(v, '*')),
                                      _mm_or_si128(Same(v, '/'), Same(v, '('))),
                         _mm_or_si128(_mm_or_si128(Same(v, ')'), Same(v, '+')), Same(v, '-')));
        return Bits(m);
    }
    bool Is(char c) const { return IsDelimiter(c); }
};
#else
struct OneOf2 {
    char a, b;
    bool Is(char c) const { return c == a || c == b; }
};
struct Delimiters {
    bool Is(char c) const { return IsDelimiter(c); }
};
#endif

// The operators of the three rounds, in the order they are reduced.
constexpr OneOf2 kRounds[3] = {{'^', '^'}, {'*', '/'}, {'+', '-'}};

// Most scans end within a few bytes: those are looked at one by one before the blocks start.
constexpr Pos kNear = 8;

template <class Match>
[[gnu::always_inline]] inline Pos FindFirst(const char* s, Pos from, Pos to, Match match) {
    for (const Pos near = std::min(to, from + kNear); from < near; ++from) {
        if (match.Is(s[from])) return from;
    }
#if defined(__SSE2__)
    for (; from + kBlock <= to; from += kBlock) {
        if (const unsigned m = match.Mask(Load(s + from))) return from + __builtin_ctz(m);
    }
#endif
    for (; from < to; ++from) {
        if (match.Is(s[from])) return from;
    }
    return to;
}

// The last match in s[from, to), or `none`.
template <class Match>
[[gnu::always_inline]] inline Pos FindLast(const char* s, Pos from, Pos to, Match match, Pos none) {
    for (const Pos near = to > from + kNear ? to - kNear : from; to > near;) {
        if (match.Is(s[--to])) return to;
    }
#if defined(__SSE2__)
    for (; to >= from + kBlock; to -= kBlock) {
        if (const unsigned m = match.Mask(Load(s + to - kBlock)))
            return to - kBlock + (31 - __builtin_clz(m));
    }
#endif
    while (to > from) {
        if (match.Is(s[--to])) return to;
    }
    return none;
}

// How many operators of each round s[from, to) holds, and where the first of each stands. The
// fourth entries take the bytes of no round, so that the byte loop needs no branch for them. A long
// group is only looked at for the rounds it holds, by blocks: the count and the first of a round
// it holds are then kUnknown, which no count reaches by reductions and no position is in front of.
constexpr Pos kUnknown = std::numeric_limits<Pos>::max();
constexpr Pos kShortGroup = 32;

inline void OperatorKinds(const char* s, Pos from, Pos to, Pos (&count)[4], Pos (&first)[4]) {
    std::fill_n(count, 4, 0);
    if (to <= from + kShortGroup) {
        // Backward, so that the last position written for a round is its first.
        while (to > from) {
            const Pos p = --to;
            const int r = __builtin_ctz((ClassOf(s[p]) & kRoundBits) | 8U);
            ++count[r];
            first[r] = p;
        }
        return;
    }
    unsigned kinds = 0;
#if defined(__SSE2__)
    Block power = _mm_setzero_si128(), product = power, sum = power;
    for (; from + kBlock <= to; from += kBlock) {
        const Block v = Load(s + from);
        power = _mm_or_si128(power, kRounds[0].Matches(v));
        product = _mm_or_si128(product, kRounds[1].Matches(v));
        sum = _mm_or_si128(sum, kRounds[2].Matches(v));
    }
    kinds = (Bits(power) ? 1U : 0U) | (Bits(product) ? 2U : 0U) | (Bits(sum) ? 4U : 0U);
#endif
    for (; from < to; ++from) kinds |= ClassOf(s[from]);
    for (int r = 0; r < 3; ++r) {
        count[r] = (kinds >> r) & 1U ? kUnknown : 0;
        first[r] = kUnknown;
    }
}

// The scans of the steps, inline here for the steps that use them.
[[gnu::always_inline]] inline Pos BackToDelimiter(const char* s, Pos p, Pos length) {
    if (p > length) p = length;  // beyond the text there is no character
    return p == 0 ? 0 : FindLast(s, 1, p + 1, Delimiters{}, 0);
}

[[gnu::always_inline]] inline Pos ForwardToDelimiter(const char* s, Pos p, Pos length) {
    return p >= length ? length : FindFirst(s, p, length, Delimiters{});
}

}  // namespace

bool Evaluation::PrePass(const std::string& text) {
    TextOrigin = 0;
    if (WorkText.size() < text.size() + 2) WorkText.resize(text.size() + 2);
    char* out = WorkText.data() + 1;
    long balance = 0;
    long lowest = 0;
    unsigned hash = 0;
    const char* in = text.data();
    const char* const end = in + text.size();
#if defined(__SSE2__)
    // Sixteen bytes at once while they hold no space: lowered and copied as they stand, the
    // balance of parentheses followed through the block.
    for (; end - in >= 16; in += 16) {
        const Block v = Load(in);
        if (Bits(Same(v, ' ')) != 0) {
            for (const char* stop = in + 16; in < stop; ++in) {
                const auto c = static_cast<unsigned char>(*in);
                *out = kPrePass.lowered[c];
                out += kPrePass.kept[c];
                balance += kPrePass.balance[c];
                lowest = balance < lowest ? balance : lowest;
                hash |= kPrePass.hash[c];
            }
            in -= 16;
            continue;
        }
        const Block upper = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('A' - 1)),
                                          _mm_cmpgt_epi8(_mm_set1_epi8('Z' + 1), v));
        _mm_storeu_si128(reinterpret_cast<Block*>(out),
                         _mm_add_epi8(v, _mm_and_si128(upper, _mm_set1_epi8(32))));
        out += 16;
        hash |= Bits(Same(v, '#'));
        // The balance after each byte of the block, by a prefix sum of +1 for "(" and -1 for ")":
        // its lowest value and its last one, offset by 128 so that an unsigned minimum finds it.
        Block step = _mm_sub_epi8(_mm_and_si128(Same(v, '('), _mm_set1_epi8(1)),
                                  _mm_and_si128(Same(v, ')'), _mm_set1_epi8(1)));
        step = _mm_add_epi8(step, _mm_slli_si128(step, 1));
        step = _mm_add_epi8(step, _mm_slli_si128(step, 2));
        step = _mm_add_epi8(step, _mm_slli_si128(step, 4));
        step = _mm_add_epi8(step, _mm_slli_si128(step, 8));
        const Block offset = _mm_xor_si128(step, _mm_set1_epi8(static_cast<char>(0x80)));
        Block low = _mm_min_epu8(offset, _mm_srli_si128(offset, 8));
        low = _mm_min_epu8(low, _mm_srli_si128(low, 4));
        low = _mm_min_epu8(low, _mm_srli_si128(low, 2));
        low = _mm_min_epu8(low, _mm_srli_si128(low, 1));
        const long blockLowest = static_cast<long>(_mm_cvtsi128_si32(low) & 0xFF) - 128;
        const long blockEnd =
            static_cast<long>((_mm_cvtsi128_si32(_mm_srli_si128(offset, 15)) & 0xFF)) - 128;
        lowest = std::min(lowest, balance + blockLowest);
        balance += blockEnd;
    }
#endif
    for (; in < end; ++in) {
        const auto c = static_cast<unsigned char>(*in);
        *out = kPrePass.lowered[c];
        out += kPrePass.kept[c];
        balance += kPrePass.balance[c];
        lowest = balance < lowest ? balance : lowest;
        hash |= kPrePass.hash[c];
    }
    WorkLen = static_cast<Pos>(out - WorkText.data()) - 1;
    cursor_.GroupKnown = false;
    cursor_.LastPlaceholder = 0;
    cursor_.CloseSearchFrom = 1;
    cursor_.FreshGroup = true;
    if (hash != 0) {
        // A "#" anywhere is judged before the parentheses.
        Error = 11;
        return false;
    }
    if (balance > 0) {
        Error = 12;
        return false;
    }
    if (balance < 0 || lowest < 0) {
        Error = 13;
        return false;
    }
    if (WorkLength() == 0) {
        Error = 11;
        return false;
    }
    if (ValueSlots.size() < WorkLen + 2) ValueSlots.resize(WorkLen + 2, 0.0L);
    return true;
}

void Evaluation::FindInnermostGroup() {
    if (cursor_.GroupKnown) {
        cursor_.GroupKnown = false;
        return;
    }
    const Pos length = WorkLength();
    const char* s = Text();
    const Pos from = std::min(cursor_.CloseSearchFrom, length + 1);
    const Pos close = FindFirst(s, from, length + 1, OneOf2{')', ')'});
    if (close > length) {
        GroupEnd = length;
        GroupStart = 0;
        return;
    }
    GroupEnd = close;
    GroupStart = FindLast(s, 1, GroupEnd, OneOf2{'(', '('}, 0);
    cursor_.CloseSearchFrom = GroupStart > 0 ? GroupStart : 1;
}

bool Evaluation::FindOperator(char op1, char op2) {
    if (OperatorPos >= GroupEnd) return false;
    const Pos p = FindFirst(Text(), OperatorPos, GroupEnd, OneOf2{op1, op2});
    if (p == GroupEnd) return false;
    OperatorPos = p;
    return true;
}

Pos Evaluation::ScanBackToDelimiter(Pos p) {
    return BackToDelimiter(Text(), p, WorkLen);
}

Pos Evaluation::ScanForwardToDelimiter(Pos p) {
    return ForwardToDelimiter(Text(), p, WorkLen);
}

long double Evaluation::ReadOperand(Pos position, Pos length) {
    if (length == 0) {
        Error = 11;
        return 0.0L;
    }
    const char* t = Text() + position;
    const bool sign = t[0] == '-';
    const char* body = t + (sign ? 1 : 0);
    const Pos bodyLength = length - (sign ? 1 : 0);
    if (bodyLength == 1 && body[0] == 'x') return sign ? -X : X;
    if (bodyLength == 2 && body[0] == 'p' && body[1] == 'i') return sign ? -kPi : kPi;
    if (bodyLength == 1 && body[0] == '#') {
        const long double v = Slots()[position + (sign ? 1 : 0)];
        return sign ? -v : v;
    }
    if (length <= 18) {
        // Plain whole numbers are the common operand and are exact as they stand.
        std::uint64_t whole = 0;
        Pos i = 0;
        while (i < length && IsDigit(t[i]))
            whole = whole * 10 + static_cast<std::uint64_t>(t[i++] - '0');
        if (i == length) return static_cast<long double>(whole);
    }
    long double v = 0.0L;
    if (ConvertNumber(std::string_view(t, length), v)) return v;
    Error = 11;
    return 0.0L;
}

// The operator step as the reduction uses it: inlined, so that the extended operands are not
// passed through memory as a call must pass them.
[[gnu::always_inline]] inline long double Evaluation::Operate(char op, long double a,
                                                              long double b) {
    switch (op) {
        case '+':
            return Checked(a + b);
        case '-':
            return Checked(a - b);
        case '*':
            return Checked(a * b);
        case '/':
            if (b == 0.0L) {
                Error = 1;
                return a;
            }
            return Checked(a / b);
        default:
            return Power(a, b);
    }
}

long double Evaluation::ApplyOperator(char op, long double a, long double b) {
    return Operate(op, a, b);
}

// "^", inline too: an extended operand passed to a call goes through memory, and reading back an
// extended value just stored costs more than the rest of a small power.
[[gnu::always_inline]] inline long double Evaluation::Power(long double a, long double b) {
    if (b == 0.0L) return 1.0L;
    if (a == 0.0L && b < 0.0L) {
        Error = 2;
        return a;
    }
    if (a > 0.0L) return Checked(std::exp(Checked(b * std::log(a))));
    // The exponent's whole part must fit 32 bits: trunc(b) lies in [-2^31, 2^31 - 1] exactly when
    // b lies in (-2^31 - 1, 2^31). Inside, the nearest whole number in any rounding mode is b
    // itself exactly when b is whole; unlike trunc and a cast, rounding to it needs no switch of
    // the x87 rounding mode, which costs more than the rest of a small power.
    if (!(b > -2147483649.0L && b < 2147483648.0L)) Raise(kInvalidText);
    const long long whole = std::llrint(b);
    if (static_cast<long double>(whole) != b) {
        Error = 2;
        return a;
    }
    const auto n = static_cast<std::uint64_t>(whole < 0 ? -whole : whole);
    long double v = WholePower(a, n);
    if (b < 0.0L) {
        if (v == 0.0L) Raise(kZeroDivideText);
        v = Checked(1.0L / v);
    }
    return v;
}

void Evaluation::ShiftValueSlots(Pos from, Pos count) {
    // Only the group being reduced can hold placeholders behind the reduced piece: nothing behind
    // its ")" has been touched yet. So the slots in use end where the group ended, or sooner, at
    // the last placeholder.
    const Pos top = std::min(GroupEnd, cursor_.LastPlaceholder);
    if (count == 0 || from >= top) return;
    long double* slots = Slots();
    const long double last = slots[top];
    for (Pos i = from + MoveSlotsDown(from, count); i <= top; ++i) slots[i] = last;
}

// ShiftValueSlots without filling the slots it vacates: the reductions read no slot behind the
// last placeholder. Gives how many slots moved.
Pos Evaluation::MoveSlotsDown(Pos from, Pos count) {
    const Pos top = std::min(GroupEnd, cursor_.LastPlaceholder);
    if (from + count > top) return 0;
    const Pos moved = top - from - count + 1;
    MoveSlots(Slots() + from, Slots() + from + count, moved);
    return moved;
}

// One reduction with the operand values and the operator taken from Values; the text's part is
// the same for every kind of value that a slot can carry.
template <class Values>
void Evaluation::ReduceWith() {
    Pos q = BackToDelimiter(Text(), OperatorPos - 1, WorkLen);
    const Pos e = ForwardToDelimiter(Text(), OperatorPos + 1, WorkLen);
    const Pos r = (CharAt(e) == ')' || e < WorkLength()) ? e - 1 : e;
    if (CharAt(q) == '-') --q;

    const Pos leftLength = OperatorPos - 1 - q;
    const Pos rightLength = r > OperatorPos ? r - OperatorPos : 0;
    long double left, right;
    Values::ReadOperands(*this, q + 1, leftLength, OperatorPos + 1, rightLength, left, right);
    if (Error != 0) return;

    cursor_.ReducedFrom = q + 1;
    const bool signedLeft = Text()[q + 1] == '-';
    const bool plus = signedLeft && MinusLeavesPlus(q + 1);
    const std::string_view insert = plus ? std::string_view("+#", 2) : std::string_view("#", 1);
    const Pos placeholder = q + insert.size();
    const Pos removed = r - q - insert.size();
    const bool front = MovesFront(q + 1, r - q);
    // Into the slot the placeholder has once the text has moved.
    Slots()[placeholder + (front ? removed : 0)] =
        Values::Operator(*this, Text()[OperatorPos], left, right);
    const Pos oldGroupEnd = GroupEnd;
    if (front) {
        SpliceByMovingFront(q + 1, r - q, insert);
    } else {
        SpliceByMovingRest(q + 1, r - q, insert);
        MoveSlotsDown(placeholder + 1, removed);
    }
    // A placeholder behind the reduced piece moved with the text; otherwise every one left lies
    // in front of the new one.
    cursor_.LastPlaceholder =
        cursor_.LastPlaceholder > r ? cursor_.LastPlaceholder - removed : placeholder;
    GroupEnd = oldGroupEnd - removed;
    cursor_.GroupKnown = true;
}

std::string_view Evaluation::TakeFunctionName() {
    if (GroupStart == 0) return {};
    const Pos p = BackToDelimiter(Text(), GroupStart - 1, WorkLen);
    const Pos length = GroupStart - p - 1;
    if (length > 0) {
        std::memcpy(nameBuffer_, Text() + p + 1, std::min(length, kNameBufferSize));
        Splice(p + 1, length, {});
        GroupStart -= length;
        GroupEnd -= length;
    }
    return std::string_view(nameBuffer_, std::min(length, kNameBufferSize));
}

// The value of a named function, with its domain checks; the minus in front of the name is the
// caller's.
[[gnu::always_inline]] inline long double Evaluation::FunctionValue(Function f, long double v) {
    switch (f) {
        case Function::Abs:
            return std::fabs(v);
        case Function::Sqr:
            return Checked(v * v);
        case Function::Exp:
            return Checked(std::exp(v));
        case Function::Sqrt:
            if (v < 0.0L) {
                Error = 3;
                return v;
            }
            return std::sqrt(v);
        case Function::Ln:
            if (v <= 0.0L) {
                Error = 4;
                return v;
            }
            return std::log(v);
        case Function::Sin:
            return std::sin(v);
        case Function::Cos:
            return std::cos(v);
        case Function::Tg: {
            long double s, c;
            SinCos(v, s, c);
            if (c == 0.0L) {
                Error = 5;
                return v;
            }
            return Checked(s / c);
        }
        case Function::Ctg: {
            long double s, c;
            SinCos(v, s, c);
            if (s == 0.0L) {
                Error = 6;
                return v;
            }
            return Checked(c / s);
        }
        case Function::Arctg:
            return std::atan(v);
        case Function::Arcctg:
            if (v == 0.0L) {
                Error = 7;
                return v;
            }
            return kHalfPi - std::atan(v);
        case Function::Arcsin: {
            const long double d = 1.0L - Checked(v * v);
            if (d < 0.0L) {
                Error = 8;
                return v;
            }
            const long double root = std::sqrt(d);
            if (root == 0.0L) {
                Error = 8;
                return v;
            }
            return std::atan(Checked(v / root));
        }
        case Function::Arccos: {
            const long double d = 1.0L - Checked(v * v);
            if (d <= 0.0L) {
                Error = 9;
                return v;
            }
            return kHalfPi - std::atan(Checked(v / std::sqrt(d)));
        }
        case Function::None:
            Error = 10;
            return v;
    }
    return v;
}

long double Evaluation::ApplyFunction(std::string_view name, long double v) {
    if (!name.empty()) v = FunctionValue(LookUp(name), v);
    if (RemoveMinusBeforeGroup()) v = -v;
    return v;
}

template <class Values>
void Evaluation::CollapseWith() {
    const Pos contentStart = GroupStart + 1;
    const Pos contentEnd = CharAt(GroupEnd) == ')' ? GroupEnd - 1 : GroupEnd;
    const Pos contentLength = contentEnd >= contentStart ? contentEnd - contentStart + 1 : 0;
    if (GroupStart == 0) {
        const long double v = Values::Read(*this, contentStart, contentLength);
        if (Error != 0) return;
        Text()[1] = '#';
        WorkLen = 1;
        Slots()[1] = v;
        cursor_.LastPlaceholder = 1;
        cursor_.FreshGroup = true;
        return;
    }
    // The name is looked up before the group's value is read: a call made while the value is at
    // hand would take it through memory.
    const Pos nameStart = BackToDelimiter(Text(), GroupStart - 1, WorkLen) + 1;
    const Pos nameLength = GroupStart - nameStart;
    const bool named = nameLength > 0;
    const Function f =
        named ? LookUp(std::string_view(Text() + nameStart, nameLength)) : Function::None;
    const long double v = Values::Read(*this, contentStart, contentLength);
    if (Error != 0) return;
    // The minus in front of the name, the name and the group go in one splice.
    const Pos m = nameStart - 1;
    const bool minus = CharAt(m) == '-';
    const bool plus = minus && MinusLeavesPlus(m);
    const Pos at = minus ? m : nameStart;
    const std::string_view insert = plus ? std::string_view("+#", 2) : std::string_view("#", 1);
    const Pos placeholder = at + insert.size() - 1;
    const Pos count = GroupEnd - at + 1;
    const bool front = MovesFront(at, count);
    Slots()[placeholder + (front ? count - insert.size() : 0)] =
        Values::Function(*this, named, f, v, minus);
    if (front) {
        SpliceByMovingFront(at, count, insert);
    } else {
        SpliceByMovingRest(at, count, insert);
    }
    GroupStart = placeholder;
    // Every other placeholder stands in front of the group: nothing behind it has been touched.
    cursor_.LastPlaceholder = placeholder;
    // What followed the group now follows the placeholder, ")" included.
    cursor_.CloseSearchFrom = placeholder;
    cursor_.FreshGroup = true;
}

// The full path's values: numbers, computed as the steps go.
struct Evaluation::Computed {
    // x and placeholders, the most common operands, with or without a minus, are read without
    // the call: the same values as ReadOperand gives them.
    [[gnu::always_inline]] static bool ReadsInline(Evaluation& e, Pos position, Pos length) {
        const char* t = e.Text() + position;
        const Pos sign = t[0] == '-' ? 1 : 0;
        return length == 1 + sign && (t[sign] == 'x' || t[sign] == '#');
    }
    [[gnu::always_inline]] static long double Read(Evaluation& e, Pos position, Pos length) {
        if (!ReadsInline(e, position, length)) return e.ReadOperand(position, length);
        const char* t = e.Text() + position;
        const bool sign = t[0] == '-';
        const long double v = t[length - 1] == 'x' ? e.X : e.Slots()[position + length - 1];
        return sign ? -v : v;
    }
    // Where the left operand is x or a placeholder and the right one takes the call, the right
    // one is read first, so that the left one, often the value the step before made, is not kept
    // across the call. Reading x or a placeholder sets no code and throws nothing, so the codes
    // and errors come as in the order of the text.
    [[gnu::always_inline]] static void ReadOperands(Evaluation& e, Pos leftAt, Pos leftLength,
                                                    Pos rightAt, Pos rightLength, long double& left,
                                                    long double& right) {
        if (ReadsInline(e, leftAt, leftLength) && !ReadsInline(e, rightAt, rightLength)) {
            right = e.ReadOperand(rightAt, rightLength);
            left = Read(e, leftAt, leftLength);
        } else {
            left = Read(e, leftAt, leftLength);
            right = Read(e, rightAt, rightLength);
        }
    }
    static long double Operator(Evaluation& e, char op, long double a, long double b) {
        return e.Operate(op, a, b);
    }
    // ApplyFunction's steps, inline: a call would pass the value through memory.
    [[gnu::always_inline]] static long double Function(Evaluation& e, bool named,
                                                       engine::Function f, long double v,
                                                       bool negate) {
        if (named) v = e.FunctionValue(f, v);
        return negate ? -v : v;
    }
};

void Evaluation::ReduceAtOperator() {
    ReduceWith<Computed>();
}

void Evaluation::GroupCollapse() {
    CollapseWith<Computed>();
}

bool Evaluation::FindNextOperator() {
    const Pos start = OperatorPos;
    // Every count spent, or none to spend: the common end of a group, as in «sin(x)».
    if ((cursor_.Count[0] | cursor_.Count[1] | cursor_.Count[2]) == 0) return false;
    for (; cursor_.Round < 3; ++cursor_.Round, cursor_.RoundFrom = 0) {
        const int round = cursor_.Round;
        if (cursor_.Count[round] == 0) continue;
        const Pos from = cursor_.RoundFrom;
        const char* t = Text();
        if (from == 0) {
            if (cursor_.First[round] < cursor_.TouchedFrom) {
                OperatorPos = cursor_.First[round];
                return true;
            }
        } else if (from + 1 < GroupEnd && t[from] == '#' && kRounds[round].Is(t[from + 1])) {
            // The delimiter that ended the last reduction's right operand follows its
            // placeholder: the commonest next operator of a chain.
            OperatorPos = from + 1;
            return true;
        }
        OperatorPos = from > start ? from : start;
        if (OperatorPos >= GroupEnd) continue;
        const Pos p = FindFirst(t, OperatorPos, GroupEnd, kRounds[round]);
        if (p < GroupEnd) {
            OperatorPos = p;
            return true;
        }
    }
    OperatorPos = start;
    return false;
}

// The iterations after the pre-pass, until the text is one placeholder or Error is set.
template <class Values>
long double Evaluation::Iterate() {
    for (;;) {
        FindInnermostGroup();
        if (Error != 0) return 0.0L;
        // The group holds a character: a "(" has its ")", the whole text at least one.
        OperatorPos = GroupStart + (Text()[GroupStart + 1] == '-' ? 2 : 1);
        if (cursor_.FreshGroup) {
            cursor_.Round = 0;
            cursor_.RoundFrom = 0;
            cursor_.FreshGroup = false;
            cursor_.TouchedFrom = std::numeric_limits<Pos>::max();
            OperatorKinds(Text(), OperatorPos, std::max(OperatorPos, GroupEnd), cursor_.Count,
                          cursor_.First);
        }
        if (FindNextOperator()) {
            ReduceWith<Values>();
            cursor_.RoundFrom = cursor_.ReducedFrom;
            cursor_.TouchedFrom = std::min(cursor_.TouchedFrom, cursor_.ReducedFrom);
            --cursor_.Count[cursor_.Round];
            continue;
        }
        if (WorkLength() == 1 && Text()[1] == '#') return Slots()[1];
        CollapseWith<Values>();
    }
}

long double Evaluation::EvaluateFully(const std::string& text) {
    if (!PrePass(text)) return 0.0L;
    return Iterate<Computed>();
}

// Replay.
//
// A plot evaluates the same bytes 401 times with only x changed. Which steps run, and in
// what order, never depends on a value: every decision that shapes the evaluation (the group, the
// operator and the round, the scans for the operands, the minus that joins an operand or turns
// into "+", whether the text front or rest moves, codes 10 and 11, and the overflow of a number's
// conversion) reads only the working text, and the working text changes only by splices whose
// places and lengths again come from the text. Values enter only as operands of the arithmetic
// (Operate, FunctionValue, a negation) and leave only as results stored in slots. x can
// therefore do one thing alone: stop the evaluation early, where an operation sets a code from 1
// to 9 (the next iteration's check then returns 0) or raises the platform's floating-point error.
//
// So the sequence of operations of the last text is recorded once, by running the same text
// steps with register numbers in the slots instead of values (Recorded), and each later call with
// the same bytes performs only that sequence's arithmetic, stopping where the full path would
// stop. Operations on numbers alone are done once while recording; where one of them sets a code
// or raises, the recorded sequence ends there, as the full path would end at every x. Any other
// text, or any change of the bytes, goes the full way.
//
// With a finite x every value the full path computes is finite (a non-finite result raises), so
// in a run of sums, differences and products, each reading the value of the one before, the first
// non-finite value is an overflow of finite operands, and every later value of the run is then
// non-finite too and nothing else happens meanwhile. Checking the run's last value alone, with
// any non-finite value taken as the overflow, therefore raises what the full path raises at the
// run's first overflow. A non-finite x, which no caller passes, goes the full way.
namespace {

// Register 0 holds x and 1 its negation; numbers follow in the order they were met, each computed
// value after the operation that makes it. A slot holds a register's number while recording.
constexpr std::uint32_t kXRegister = 0;
constexpr std::uint32_t kNegatedXRegister = 1;

constexpr const char* kRaisedTexts[] = {kOverflowText, kInvalidText, kZeroDivideText};

std::uint32_t RegisterOf(long double slot) {
    return static_cast<std::uint32_t>(slot);
}

// Recorded steps by what they compute, an open-addressed table of indices into tape_ plus one (0:
// free). Every step is a pure function of its registers: a second one with the same operation and
// the same registers gives the first one's value, and if the first one stops the evaluation, the
// second is never reached. So a repeated piece of the text («sin(x)*sin(x)», «x+tg(x)+tg(x)») is
// computed once per call.
std::size_t StepHash(std::uint8_t code, std::uint8_t detail, std::uint32_t a, std::uint32_t b) {
    std::uint64_t h = (static_cast<std::uint64_t>(a) << 32 | b) * 0x9E3779B97F4A7C15ULL;
    h ^= (static_cast<std::uint64_t>(code) << 8 | detail) * 0xC2B2AE3D27D4EB4FULL;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

// The bits of an extended value: its 64-bit significand and its sign and exponent; the padding
// of the type holds no part of the value.
constexpr std::size_t kValueBytes = 10;

std::size_t NumberHash(long double v) {
    std::uint64_t significand;
    std::uint16_t top;
    std::memcpy(&significand, &v, 8);
    std::memcpy(&top, reinterpret_cast<const char*>(&v) + 8, 2);
    const std::uint64_t h =
        (significand ^ (static_cast<std::uint64_t>(top) << 48)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

}  // namespace

// Known values by their bits, an open-addressed table of registers plus one (0: free). A known
// register is written once, while recording, and only read after that; an operation's result
// depends on nothing but its operands' values, and two values with the same bits are the same
// value (0 and -0 differ in their bits and stay apart; no value is a NaN). So every known value
// with the bits of an earlier one can take that one's register: each step that reads it computes
// what it computed with its own register, and the steps that read it find one another in the step
// table. «x^2+x^2», «exp(x/3)+exp(x/3)» then replay their piece once, as «sin(x)+sin(x)» does.
long double Evaluation::Number(long double v) {
    const std::size_t mask = stepTableMask_;
    std::size_t i = NumberHash(v) & mask;
    for (; numberTable_[i] != 0; i = (i + 1) & mask) {
        const std::uint32_t r = numberTable_[i] - 1;
        if (std::memcmp(&registers_[r], &v, kValueBytes) == 0) return static_cast<long double>(r);
    }
    registers_.push_back(v);
    known_.push_back(true);
    numberTable_[i] = static_cast<std::uint32_t>(registers_.size());
    return static_cast<long double>(registers_.size() - 1);
}

long double Evaluation::Emit(Code code, std::uint8_t detail, std::uint32_t a, std::uint32_t b) {
    const std::size_t mask = stepTableMask_;
    std::size_t i = StepHash(static_cast<std::uint8_t>(code), detail, a, b) & mask;
    for (; stepTable_[i] != 0; i = (i + 1) & mask) {
        const Step& s = tape_[stepTable_[i] - 1];
        if (s.code == code && s.detail == detail && s.a == a && s.b == b) {
            return static_cast<long double>(s.out);
        }
    }
    registers_.push_back(0.0L);
    known_.push_back(false);
    const auto out = static_cast<std::uint32_t>(registers_.size() - 1);
    // Every recorded step before the last one makes a value; the replay keeps it at hand, and x
    // before the first step.
    const std::uint32_t before = tape_.empty() ? kXRegister : tape_.back().out;
    const auto flags =
        static_cast<std::uint8_t>((a == before ? kALast : 0U) | (b == before ? kBLast : 0U));
    tape_.push_back({code, detail, flags, a, b, out});
    stepTable_[i] = static_cast<std::uint32_t>(tape_.size());
    return static_cast<long double>(out);
}

long double Evaluation::Negated(long double slot) {
    const std::uint32_t r = RegisterOf(slot);
    if (known_[r]) return Number(-registers_[r]);
    return Emit(Code::Negate, 0, r, 0);
}

// The recording's values: register numbers. Numbers are read by ReadOperand itself, so they carry
// its exact value, its code 11 and its overflow.
struct Evaluation::Recorded {
    static long double Read(Evaluation& e, Pos position, Pos length) {
        if (length == 0) return e.ReadOperand(position, length);
        const char* t = e.Text() + position;
        const bool sign = t[0] == '-';
        const Pos bodyLength = length - (sign ? 1 : 0);
        const char body = t[sign ? 1 : 0];
        if (bodyLength == 1 && body == 'x') return sign ? kNegatedXRegister : kXRegister;
        if (bodyLength == 1 && body == '#') {
            const long double slot = e.Slots()[position + (sign ? 1 : 0)];
            return sign ? e.Negated(slot) : slot;
        }
        const long double v = e.ReadOperand(position, length);
        return e.Error != 0 ? 0.0L : e.Number(v);
    }

    static long double Operator(Evaluation& e, char op, long double a, long double b) {
        const std::uint32_t ra = RegisterOf(a), rb = RegisterOf(b);
        if (e.known_[ra] && e.known_[rb])
            return e.Number(e.Operate(op, e.registers_[ra], e.registers_[rb]));
        const Code code = op == '+'   ? Code::Add
                          : op == '-' ? Code::Subtract
                          : op == '*' ? Code::Multiply
                          : op == '/' ? Code::Divide
                                      : Code::Power;
        return e.Emit(code, 0, ra, rb);
    }

    // Left, then right: numbers take their registers in the order the text holds them.
    static void ReadOperands(Evaluation& e, Pos leftAt, Pos leftLength, Pos rightAt,
                             Pos rightLength, long double& left, long double& right) {
        left = Read(e, leftAt, leftLength);
        right = Read(e, rightAt, rightLength);
    }

    static long double Function(Evaluation& e, bool named, engine::Function f, long double v,
                                bool negate) {
        if (named) {
            const std::uint32_t r = RegisterOf(v);
            if (f == engine::Function::None) {
                e.Error = 10;
            } else if (e.known_[r]) {
                v = e.Number(e.FunctionValue(f, e.registers_[r]));
            } else {
                v = e.Emit(Code::Function, static_cast<std::uint8_t>(f), r, 0);
            }
        }
        return negate ? e.Negated(v) : v;
    }
};

void Evaluation::Record(const std::string& text) {
    tapeReady_ = false;
    tape_.clear();
    registers_.resize(2);
    known_.assign(2, false);
    // A bound the sequence never passes: every operation but the last removes an operator or a
    // "(" and makes at most three registers and steps, so recording allocates only for a longer
    // text than any before.
    const std::size_t bound = 3 * text.size() + 8;
    tape_.reserve(bound);
    registers_.reserve(bound);
    known_.reserve(bound);
    readFromMemory_.reserve(bound);
    std::size_t tableSize = 16;
    while (tableSize < 2 * bound) tableSize *= 2;
    if (stepTable_.size() < tableSize) stepTable_.resize(tableSize);
    std::fill_n(stepTable_.begin(), tableSize, 0U);
    if (numberTable_.size() < tableSize) numberTable_.resize(tableSize);
    std::fill_n(numberTable_.begin(), tableSize, 0U);
    stepTableMask_ = tableSize - 1;
    const std::uint8_t callerError = Error;
    Error = 0;
    try {
        if (!PrePass(text)) {
            prePassCode_ = Error;
        } else {
            prePassCode_ = 0;
            const long double result = Iterate<Recorded>();
            if (Error != 0) {
                tape_.push_back({Code::Stop, Error, 0, 0, 0, 0});
            } else {
                const std::uint32_t r = RegisterOf(result);
                const std::uint32_t before = tape_.empty() ? kXRegister : tape_.back().out;
                tape_.push_back({Code::Result, 0, r == before ? kALast : std::uint8_t{0}, r, 0, 0});
            }
        }
    } catch (const FloatingPointError& error) {
        std::uint32_t which = 0;
        while (which < 2 && std::strcmp(error.what(), kRaisedTexts[which]) != 0) ++which;
        tape_.push_back({Code::Raise, Error, 0, 0, which, 0});
    }
    Error = callerError;
    MarkStoredSteps();
    tapeReady_ = true;
}

// A step's value goes to its register only where a later step reads it from there: most values
// are read once, by the next step, from where they were computed, and storing an extended value
// costs more than the addition that made it. A sum, difference or product that the next one reads
// at once leaves its check to it (see the replay).
void Evaluation::MarkStoredSteps() {
    readFromMemory_.assign(registers_.size(), false);
    for (const Step& s : tape_) {
        const bool readsA = s.code != Code::Stop && s.code != Code::Raise;
        const bool readsB = s.code <= Code::Power;
        if (readsA && (s.flags & kALast) == 0) readFromMemory_[s.a] = true;
        if (readsB && (s.flags & kBLast) == 0) readFromMemory_[s.b] = true;
    }
    const auto chains = [](const Step& s) { return s.code <= Code::Multiply; };
    for (std::size_t i = 0; i < tape_.size(); ++i) {
        Step& s = tape_[i];
        const bool makesValue =
            s.code != Code::Result && s.code != Code::Stop && s.code != Code::Raise;
        if (makesValue && readFromMemory_[s.out]) s.flags |= kStored;
        if (chains(s) && i + 1 < tape_.size() && chains(tape_[i + 1]) &&
            (tape_[i + 1].flags & (kALast | kBLast)) != 0)
            s.flags |= kUnchecked;
    }
}

long double Evaluation::Replay() {
    if (prePassCode_ != 0) {
        Error = prePassCode_;
        return 0.0L;
    }
    if (Error != 0) return 0.0L;
    long double* r = registers_.data();
    r[kXRegister] = X;
    r[kNegatedXRegister] = -X;
    // The value of the step before (x before the first step), also in r[its out]: an operand that
    // is it is taken from here, so that a chain of steps does not wait on the memory it has just
    // written.
    long double last = X;
    for (const Step* s = tape_.data();; ++s) {
        const std::uint8_t f = s->flags;
        const long double a = f & kALast ? last : r[s->a];
        const auto b = [&] { return f & kBLast ? last : r[s->b]; };
        // With finite operands a sum, difference or product is never a NaN: a non-finite one is
        // an overflow, also at the end of a run whose first overflow the later steps made a NaN.
        const auto checked = [f](long double v) {
            if ((f & kUnchecked) == 0 && std::isnan(v - v)) Raise(kOverflowText);
            return v;
        };
        switch (s->code) {
            case Code::Add:
                last = checked(a + b());
                break;
            case Code::Subtract:
                last = checked(a - b());
                break;
            case Code::Multiply:
                last = checked(a * b());
                break;
            case Code::Divide:
                last = Operate('/', a, b());
                if (Error != 0) return 0.0L;
                break;
            case Code::Power:
                last = Power(a, b());
                if (Error != 0) return 0.0L;
                break;
            case Code::Function:
                last = FunctionValue(static_cast<engine::Function>(s->detail), a);
                if (Error != 0) return 0.0L;
                break;
            case Code::Negate:
                last = -a;
                break;
            case Code::Result:
                return a;
            case Code::Stop:
                Error = s->detail;
                return 0.0L;
            case Code::Raise:
                if (s->detail != 0) Error = s->detail;
                Raise(kRaisedTexts[s->b]);
        }
        if (f & kStored) r[s->out] = last;
    }
}

Evaluation::Evaluation()
    : WorkText(258, '\0'), ValueSlots(257, 0.0L), registers_(2, 0.0L), known_(2, false) {}

long double Evaluation::Evaluate(const std::string& text) {
    // The replay's checks lean on a finite x (see the replay); any other x goes the full way.
    if (text.size() == lastText_.size() && !std::isnan(X - X) &&
        std::memcmp(text.data(), lastText_.data(), text.size()) == 0) {
        if (!tapeReady_) Record(text);
        replayed_ = true;
        return Replay();
    }
    replayed_ = false;
    tapeReady_ = false;
    lastText_.assign(text);
    return EvaluateFully(text);
}

namespace {

Evaluation programEvaluation;

// Runs `call` on the program's instance with XValue and EvalError as its x and code; the code goes
// back to EvalError also when the call throws.
template <class Call>
long double WithProgramEvaluation(Call call) {
    Evaluation& e = programEvaluation;
    e.X = XValue;
    e.Error = EvalError;
    struct CodeBack {
        Evaluation& e;
        ~CodeBack() { EvalError = e.Error; }
    } codeBack{e};
    return call(e);
}

}  // namespace

long double EvaluateExpression(const std::string& text) {
    return WithProgramEvaluation([&](Evaluation& e) { return e.Evaluate(text); });
}

long double EvaluateFully(const std::string& text) {
    return WithProgramEvaluation([&](Evaluation& e) { return e.EvaluateFully(text); });
}

bool ReplayedLastCall() {
    return programEvaluation.ReplayedLastCall();
}

}  // namespace engine
