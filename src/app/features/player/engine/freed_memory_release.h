#pragma once

// Hands the pages that the C library's allocator holds free back to the system. When the engine
// switches streams it frees the old stream's demuxer, decoder and picture buffers, but the allocator
// keeps them in its pools, spread between the live blocks of the new stream, so a viewer zapping
// through channels would see the process grow with every switch.
namespace FreedMemoryRelease {

// Runs on a worker thread, at most one at a time; calls made meanwhile are served by the running one
// when they come before it starts. Nothing on allocators that give memory back by themselves.
void requestSoon();

} // namespace FreedMemoryRelease
