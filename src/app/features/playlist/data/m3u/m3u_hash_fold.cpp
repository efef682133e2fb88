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
constexpr int kYReach = 7;
constexpr int kShortReach = 4;
constexpr int kLongReach = 24;
// A 64-bit lane of each vector takes 64 units; lane l of the kVectors vectors holds the l-th quarter of
// the block, so the running XOR goes down the vectors lane by lane and crosses lanes once per level.
constexpr int kVectors = 16;
constexpr int kLanes = 4;
constexpr int kLaneUnits = 64;
constexpr qsizetype kBlockUnits = qsizetype(kVectors) * kLanes * kLaneUnits;

using LevelPlanes = __m256i[kLevels][kVectors];

struct Planes {
    __m256i unit[kUnitBits][kVectors];
    LevelPlanes x;
    LevelPlanes y;
    // Per level: x but for the state's bit before the unit's lane, which is known once the level is.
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
        return 7;
    return _mm256_testz_si256(any, _mm256_set1_epi16(qint16(0xFF00))) ? 8 : kUnitBits;
}

// The low or the high bytes of 32 units in a row, in unit order (packus interleaves the 128-bit halves).
ORVIK_PLANES_TARGET __m256i unitBytes(const __m256i *units, bool high)
{
    const __m256i first = _mm256_loadu_si256(units);
    const __m256i second = _mm256_loadu_si256(units + 1);
    const __m256i packed = high ? _mm256_packus_epi16(_mm256_srli_epi16(first, 8), _mm256_srli_epi16(second, 8))
                                : _mm256_packus_epi16(_mm256_and_si256(first, _mm256_set1_epi16(0xFF)),
                                                      _mm256_and_si256(second, _mm256_set1_epi16(0xFF)));
    return _mm256_permute4x64_epi64(packed, 0xD8);
}

ORVIK_PLANES_TARGET quint64 bytesBit(__m256i bytes, int bit)
{
    return quint32(_mm256_movemask_epi8(_mm256_sll_epi16(bytes, _mm_cvtsi32_si128(7 - bit))));
}

// Bit b of 64 units in a row from their bytes (low or high), one 32-byte half at a time.
ORVIK_PLANES_TARGET void gatherByteBits(quint64 *at, qsizetype stride, const __m256i *units, bool high, int bits)
{
    const __m256i first = unitBytes(units, high);
    const __m256i second = unitBytes(units + 2, high);
    for (int bit = 0; bit < bits; ++bit)
        at[bit * stride] = bytesBit(first, bit) | bytesBit(second, bit) << 32;
}

// The first `levels` bit planes of the block's units, each 64 units in a row at the place of their lane.
// Most 64 units of a text with some wide characters have none, so their high planes are zero.
ORVIK_PLANES_TARGET void gatherUnitPlanes(Planes &planes, const char16_t *units, int levels)
{
    constexpr qsizetype kPlaneStride = kVectors * kLanes;
    for (int word = 0; word < int(kBlockUnits / kLaneUnits); ++word) {
        const auto *from = reinterpret_cast<const __m256i *>(units + word * kLaneUnits);
        quint64 *lanes = reinterpret_cast<quint64 *>(&planes.unit[0][word % kVectors]) + word / kVectors;
        gatherByteBits(lanes, kPlaneStride, from, false, std::min(levels, 8));
        if (levels <= 8)
            continue;
        const __m256i any = _mm256_or_si256(_mm256_or_si256(_mm256_loadu_si256(from), _mm256_loadu_si256(from + 1)),
                                            _mm256_or_si256(_mm256_loadu_si256(from + 2), _mm256_loadu_si256(from + 3)));
        if (!_mm256_testz_si256(any, _mm256_set1_epi16(qint16(0xFF00)))) {
            gatherByteBits(lanes + 8 * kPlaneStride, kPlaneStride, from, true, 8);
            continue;
        }
        for (int bit = 8; bit < kUnitBits; ++bit)
            lanes[bit * kPlaneStride] = 0;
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
    return _mm256_unpacklo_epi64(_mm256_clmulepi64_epi128(bits, ones, 0x00), _mm256_clmulepi64_epi128(bits, ones, 0x01));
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
    __m256i lanes = zero;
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
        __m256i steps = flip;
        if (Level < levels)
            steps = _mm256_xor_si256(steps, planes.unit[Level < kUnitBits ? Level : 0][v]);
        const __m256i run = laneRunningXor(steps);
        if constexpr (Level + 1 < kLevels)
            planes.partialX[v] = _mm256_xor_si256(_mm256_xor_si256(run, lanes), flip);
        lanes = _mm256_xor_si256(lanes, _mm256_cmpgt_epi64(zero, run));
    }
    __m256i ending;
    entering = _mm256_xor_si256(lanesBelow(lanes, ending), planes.state[Level]);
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
    if (text.size() >= kBlockUnits && hasPlaneInstructions())
        return foldInPlanes(state, text);
#else
    Q_UNUSED(state);
    Q_UNUSED(text);
#endif
    return 0;
}

} // namespace M3uHashFold
