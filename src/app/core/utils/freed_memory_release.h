#pragma once

// Hands the pages that the C library's allocator holds free back to the system. The process keeps
// freed memory for reuse (see host/process_allocator.h), so it gives it back itself where a large
// amount was just freed: when the engine switches streams (the old stream's demuxer, decoder and
// picture buffers, spread between the live blocks of the new one) and after an import (its parsed
// list). Nothing on allocators that give memory back by themselves.
namespace FreedMemoryRelease {

// At once, on the calling thread.
void releaseNow();

// On a worker thread, at most one at a time; calls made meanwhile are served by the running one when
// they come before it starts.
void requestSoon();

} // namespace FreedMemoryRelease
