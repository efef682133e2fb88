#include "features/playlist/data/m3u/m3u_hash_fold.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#include <algorithm>
#include <utility>
#define ORVIK_HASH_FOLD_PLANES 1
#define ORVIK_PLANES_TARGET __attribute__((target("avx2,pclmul,vpclmulqdq")))
#endif

#ifdef ORVIK_HASH_FOLD_PLANES
namespace {

// 16777619 = 2^0 + 2^1 + 2^4 + 2^7 + 2^8 + 2^24, so with y = x + (x << 1) the product is
// y + (y << 7) + (x << 4) + (x << 24): bit k of it is x_k XOR x_{k-1}, y_{k-7}, x_{k-4}, x_{k-24} and the
// carries into column k of both sums, a one-bit carry for y and a two-bit one for the four addends.
constexpr int kLevels = 32;
constexpr int kUnitBits = 16;
constexpr int kAsciiLevels = 7;
constexpr int kYReach = 7;
constexpr int kShortReach = 4;
constexpr int kLongReach = 24;
// A block is 256 runs of 16 units; bit r of vector i of a plane is unit i of run r. The running XOR along
// the block then goes down the 16 vectors for all runs at once, and across the runs once per level.
constexpr int kVectors = 16;
constexpr int kRuns = 256;
constexpr qsizetype kBlockUnits = qsizetype(kVectors) * kRuns;
// Runs are gathered 32 at a time: each is one vector of 16 units, transposed 8 rows at a time.
constexpr int kGatherRuns = 32;
constexpr int kTransposeRows = 8;

using LevelPlanes = __m256i[kLevels][kVectors];

struct Planes {
    __m256i unit[kUnitBits][kVectors];
    LevelPlanes x;
    LevelPlanes y;
    // Per level: x but for the state's bit before the unit's run, which is known once the level is.
    __m256i partialX[kVectors];
    __m256i carryY[kVectors];
    __m256i carryLow[kVectors];
    __m256i carryHigh[kVectors];
    // The state's bit of each level before the block, in every bit.
    __m256i state[kLevels];
};

// How many of the low bit levels of a block's units are not all zero: playlists are mostly ASCII.
ORVIK_PLANES_TARGET int unitLevels(const char16_t *units)
{
    __m256i any = _mm256_setzero_si256();
    for (qsizetype at = 0; at < kBlockUnits; at += 16)
        any = _mm256_or_si256(any, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(units + at)));
    if (_mm256_testz_si256(any, _mm256_set1_epi16(qint16(0xFF80))))
        return kAsciiLevels;
    return _mm256_testz_si256(any, _mm256_set1_epi16(qint16(0xFF00))) ? 8 : kUnitBits;
}

// Eight rows of 16 units each become, in each 128-bit half, the eight rows' unit c (low half) and unit
// c + 8 (high half) in row c.
ORVIK_PLANES_TARGET void transposeHalves(__m256i *rows)
{
    __m256i pairs[kTransposeRows];
    __m256i quads[kTransposeRows];
    for (int r = 0; r < kTransposeRows; r += 2) {
        pairs[r] = _mm256_unpacklo_epi16(rows[r], rows[r + 1]);
        pairs[r + 1] = _mm256_unpackhi_epi16(rows[r], rows[r + 1]);
    }
    for (int r = 0; r < kTransposeRows; r += 4) {
        for (int side = 0; side < 2; ++side) {
            quads[r + 2 * side] = _mm256_unpacklo_epi32(pairs[r + side], pairs[r + side + 2]);
            quads[r + 2 * side + 1] = _mm256_unpackhi_epi32(pairs[r + side], pairs[r + side + 2]);
        }
    }
    for (int c = 0; c < kTransposeRows / 2; ++c) {
        rows[2 * c] = _mm256_unpacklo_epi64(quads[c], quads[c + 4]);
        rows[2 * c + 1] = _mm256_unpackhi_epi64(quads[c], quads[c + 4]);
    }
}

ORVIK_PLANES_TARGET quint32 bytesBit(__m256i bytes, int bit)
{
    return quint32(_mm256_movemask_epi8(_mm256_sll_epi16(bytes, _mm_cvtsi32_si128(7 - bit))));
}

// Bits 0..levels-1 of unit `vector` of 32 runs, `first` holding runs 0-15 and `second` 16-31 of them; the
// high ones only where not all zero. packus interleaves the 128-bit halves, which the order the runs were
// loaded in undoes.
ORVIK_PLANES_TARGET void placeUnitBits(Planes &planes, int vector, int group, __m256i first, __m256i second,
                                       int levels)
{
    const __m256i lowByte = _mm256_set1_epi16(0xFF);
    const __m256i low = _mm256_packus_epi16(_mm256_and_si256(first, lowByte), _mm256_and_si256(second, lowByte));
    const auto place = [&](int level) -> quint32 & {
        return reinterpret_cast<quint32 *>(&planes.unit[level][vector])[group];
    };
    for (int bit = 0; bit < std::min(levels, 8); ++bit)
        place(bit) = bytesBit(low, bit);
    if (levels <= 8 || _mm256_testz_si256(_mm256_or_si256(first, second), _mm256_set1_epi16(qint16(0xFF00))))
        return;
    const __m256i high = _mm256_packus_epi16(_mm256_srli_epi16(first, 8), _mm256_srli_epi16(second, 8));
    for (int bit = 0; bit < 8; ++bit)
        place(8 + bit) = bytesBit(high, bit);
}

// The first `levels` bit planes of the block's units.
ORVIK_PLANES_TARGET void gatherUnitPlanes(Planes &planes, const char16_t *units, int levels)
{
    // Few units of a wide block have a high byte: its high planes start out zero and get the few.
    if (levels > 8) {
        for (int level = 8; level < kUnitBits; ++level)
            for (__m256i &vector : planes.unit[level])
                vector = _mm256_setzero_si256();
    }
    for (int group = 0; group < kRuns / kGatherRuns; ++group) {
        __m256i rows[kGatherRuns];
        for (int row = 0; row < kGatherRuns; ++row) {
            // Rows 8-15 and 16-23 swap runs: packus puts the second operand's low half after the first's.
            const int run = (row & 8) != ((row & 16) >> 1) ? row ^ 24 : row;
            rows[row] = _mm256_loadu_si256(
                reinterpret_cast<const __m256i *>(units + (qsizetype(group) * kGatherRuns + run) * kVectors));
        }
        for (int eight = 0; eight < kGatherRuns; eight += kTransposeRows)
            transposeHalves(rows + eight);
        for (int c = 0; c < kTransposeRows; ++c) {
            placeUnitBits(planes, c, group, _mm256_permute2x128_si256(rows[c], rows[8 + c], 0x20),
                          _mm256_permute2x128_si256(rows[16 + c], rows[24 + c], 0x20), levels);
            placeUnitBits(planes, c + 8, group, _mm256_permute2x128_si256(rows[c], rows[8 + c], 0x31),
                          _mm256_permute2x128_si256(rows[16 + c], rows[24 + c], 0x31), levels);
        }
    }
}

// A level's plane, zero below level 0.
template<int Level>
ORVIK_PLANES_TARGET __m256i plane(const LevelPlanes &planes, int vector)
{
    if constexpr (Level < 0)
        return _mm256_setzero_si256();
    else
        return planes[Level][vector];
}

// Bit i of each 64-bit lane becomes the XOR of its bits 0..i: a carry-less product with all ones.
ORVIK_PLANES_TARGET __m256i laneRunningXor(__m256i bits)
{
    const __m256i ones = _mm256_set1_epi64x(-1);
    return _mm256_unpacklo_epi64(_mm256_clmulepi64_epi128(bits, ones, 0x00),
                                 _mm256_clmulepi64_epi128(bits, ones, 0x01));
}

// Each lane's mask XORed with those of the lanes below it (`ending` has all four).
ORVIK_PLANES_TARGET __m256i lanesBelow(__m256i masks, __m256i &ending)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i pairs =
        _mm256_xor_si256(masks, _mm256_blend_epi32(_mm256_permute4x64_epi64(masks, 0x90), zero, 0x03));
    const __m256i through =
        _mm256_xor_si256(pairs, _mm256_blend_epi32(_mm256_permute4x64_epi64(pairs, 0x40), zero, 0x0F));
    ending = _mm256_permute4x64_epi64(through, 0xFF);
    return _mm256_xor_si256(through, masks);
}

// Level `Done`, whose x is `x`, into y and the carries into the next column.
template<int Done>
ORVIK_PLANES_TARGET void addColumn(Planes &planes, int v, __m256i x, __m256i &carryY, __m256i &carryLow)
{
    const __m256i below = plane<Done - 1>(planes.x, v);
    const __m256i pair = _mm256_xor_si256(x, below);
    const __m256i y = _mm256_xor_si256(pair, carryY);
    carryY = _mm256_or_si256(_mm256_and_si256(x, below), _mm256_and_si256(pair, carryY));
    if constexpr (Done + kYReach < kLevels)
        planes.y[Done][v] = y;
    // y_k + y_{k-7} + x_{k-4} + x_{k-24} + the carry's low bit, by two full adders.
    const __m256i reachY = plane<Done - kYReach>(planes.y, v);
    const __m256i reachShort = plane<Done - kShortReach>(planes.x, v);
    const __m256i firstHalf = _mm256_xor_si256(y, reachY);
    const __m256i firstSum = _mm256_xor_si256(firstHalf, reachShort);
    const __m256i firstCarry = _mm256_or_si256(_mm256_and_si256(y, reachY), _mm256_and_si256(firstHalf, reachShort));
    const __m256i reachLong = plane<Done - kLongReach>(planes.x, v);
    const __m256i secondHalf = _mm256_xor_si256(firstSum, reachLong);
    const __m256i secondCarry =
        _mm256_or_si256(_mm256_and_si256(firstSum, reachLong), _mm256_and_si256(secondHalf, carryLow));
    const __m256i twos = _mm256_xor_si256(firstCarry, secondCarry);
    const __m256i fours = _mm256_and_si256(firstCarry, secondCarry);
    const __m256i high = planes.carryHigh[v];
    carryLow = _mm256_xor_si256(twos, high);
    planes.carryHigh[v] = _mm256_or_si256(fours, _mm256_and_si256(twos, high));
}

// Finishes the level below (its x needed `entering`) and takes this one up to partialX.
template<int Level>
ORVIK_PLANES_TARGET void foldLevel(Planes &planes, int levels, __m256i &entering)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i running = zero;
    for (int v = 0; v < kVectors; ++v) {
        __m256i below = zero;
        __m256i carryY = zero;
        __m256i carryLow = zero;
        if constexpr (Level > 0) {
            below = _mm256_xor_si256(planes.partialX[v], entering);
            if constexpr (Level > 1) {
                carryY = planes.carryY[v];
                carryLow = planes.carryLow[v];
            }
            addColumn<Level - 1>(planes, v, below, carryY, carryLow);
            // The top level needs the state's bit only, and nothing of the level below it is read again.
            if constexpr (Level + 1 < kLevels) {
                planes.x[Level - 1][v] = below;
                planes.carryY[v] = carryY;
                planes.carryLow[v] = carryLow;
            }
        }
        __m256i flip = _mm256_xor_si256(below, carryY);
        flip = _mm256_xor_si256(flip, plane<Level - kYReach>(planes.y, v));
        flip = _mm256_xor_si256(flip, plane<Level - kShortReach>(planes.x, v));
        flip = _mm256_xor_si256(flip, plane<Level - kLongReach>(planes.x, v));
        flip = _mm256_xor_si256(flip, carryLow);
        if (Level < levels)
            running = _mm256_xor_si256(running, planes.unit[Level < kUnitBits ? Level : 0][v]);
        running = _mm256_xor_si256(running, flip);
        if constexpr (Level + 1 < kLevels)
            planes.partialX[v] = _mm256_xor_si256(running, flip);
    }
    // `running` has each run's whole XOR; what enters a run is the XOR of the runs before it.
    const __m256i withinLanes = laneRunningXor(running);
    __m256i ending;
    const __m256i throughRuns =
        _mm256_xor_si256(withinLanes, lanesBelow(_mm256_cmpgt_epi64(zero, withinLanes), ending));
    entering = _mm256_xor_si256(_mm256_xor_si256(throughRuns, running), planes.state[Level]);
    planes.state[Level] = _mm256_xor_si256(planes.state[Level], ending);
}

template<int... Level>
ORVIK_PLANES_TARGET void foldLevels(Planes &planes, int levels, std::integer_sequence<int, Level...>)
{
    __m256i entering = _mm256_setzero_si256();
    (foldLevel<Level>(planes, levels, entering), ...);
}

ORVIK_PLANES_TARGET qsizetype foldInPlanes(quint32 &state, QStringView text)
{
    Planes planes;
    for (int level = 0; level < kLevels; ++level)
        planes.state[level] = _mm256_set1_epi64x(-qint64((state >> level) & 1));
    qsizetype at = 0;
    for (; at + kBlockUnits <= text.size(); at += kBlockUnits) {
        const char16_t *units = text.utf16() + at;
        const int levels = unitLevels(units);
        gatherUnitPlanes(planes, units, levels);
        for (int v = 0; v < kVectors; ++v)
            planes.carryHigh[v] = _mm256_setzero_si256();
        foldLevels(planes, levels, std::make_integer_sequence<int, kLevels>());
    }
    quint32 folded = 0;
    for (int level = 0; level < kLevels; ++level)
        folded |= quint32(_mm256_movemask_pd(_mm256_castsi256_pd(planes.state[level])) & 1) << level;
    state = folded;
    return at;
}

// The product is odd, so multiplying by it can be undone: (state ^ 0) * P is state * P, and a tail
// folded with zero units after it comes back by the inverse's power. Half a block and more is folded
// that way: a whole block costs about what 2000 units take one by one.
constexpr qsizetype kPaddedTailUnits = kBlockUnits / 2;
constexpr quint32 kFnvPrime = 0x01000193u;

constexpr quint32 inverseOfPrime()
{
    quint32 inverse = kFnvPrime;
    for (int step = 0; step < 5; ++step)
        inverse *= 2 - kFnvPrime * inverse;
    return inverse;
}
static_assert(kFnvPrime * inverseOfPrime() == 1);

quint32 power(quint32 base, qsizetype exponent)
{
    quint32 result = 1;
    for (; exponent > 0; exponent >>= 1, base *= base) {
        if (exponent & 1)
            result *= base;
    }
    return result;
}

qsizetype foldWithPaddedTail(quint32 &state, QStringView text)
{
    const qsizetype whole = foldInPlanes(state, text);
    const qsizetype tail = text.size() - whole;
    if (tail < kPaddedTailUnits)
        return whole;
    char16_t padded[kBlockUnits] = {};
    std::copy_n(text.utf16() + whole, tail, padded);
    foldInPlanes(state, QStringView(padded, kBlockUnits));
    state *= power(inverseOfPrime(), kBlockUnits - tail);
    return text.size();
}

bool hasPlaneInstructions()
{
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul")
                            && __builtin_cpu_supports("vpclmulqdq");
    return has;
}

} // namespace
#endif

namespace M3uHashFold {

qsizetype foldBlocks(quint32 &state, QStringView text)
{
#ifdef ORVIK_HASH_FOLD_PLANES
    if (text.size() >= kPaddedTailUnits && hasPlaneInstructions())
        return foldWithPaddedTail(state, text);
#else
    Q_UNUSED(state);
    Q_UNUSED(text);
#endif
    return 0;
}

} // namespace M3uHashFold
