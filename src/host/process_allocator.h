#pragma once

// The C library allocator's settings of the player's process, shared by the host and by the programs
// that stand in for it (the window tests, the benches). Applied first, before any thread exists. The
// Windows heap keeps no pool per thread and reuses what is freed, so there is nothing to set there.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace host {

inline void configureAllocator()
{
#if defined(__GLIBC__)
    // A few shared pools: the playback engine starts new demuxer and decoder threads for every stream,
    // and with a pool per thread each pool kept the buffers of the streams it served resident; the
    // process grew by some 150 MB over 200 channels zapped through. Three pools kept that growth at 8 to
    // 22 MB (39 beside a full build), four at up to 39 and eight at up to 50 on a quiet machine. The price
    // is paid by parses that run on many threads at once and wait for each other's pool: a guide's parse
    // takes about 1.5 times as long with three pools as with one per thread, and 1.9 times with two.
    constexpr int kPools = 3;
    mallopt(M_ARENA_MAX, kPools);
    // Freed memory is kept for reuse until the player gives it back itself (after an import, once a
    // stream plays). Giving back every large free made the next parse of a large source fault all of
    // its result memory in again, a sixth of its time.
    constexpr int kOwnMappingFrom = 32 * 1024 * 1024;
    constexpr int kKeptFreeAtMost = 128 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeAtMost);
#endif
}

} // namespace host
