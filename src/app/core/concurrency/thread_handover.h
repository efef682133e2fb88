#pragma once

// Tells ThreadSanitizer that one thread handed memory to another through Qt's event queue, thread pool or
// futures, whose locks live in Qt's own, uninstrumented library: without it, reading on the receiving
// side what the sending side wrote reads as a race. Does nothing in other builds.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVIK_THREAD_SANITIZER 1
#endif
#endif

#ifdef ORVIK_THREAD_SANITIZER
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
#endif

namespace thread_handover {

// On the sending thread, once it wrote all it hands over; `token` is any address both sides agree on.
inline void handOver([[maybe_unused]] const void *token)
{
#ifdef ORVIK_THREAD_SANITIZER
    __tsan_release(const_cast<void *>(token));
#endif
}

// On the receiving thread, before it reads what was handed over with `token`.
inline void takeOver([[maybe_unused]] const void *token)
{
#ifdef ORVIK_THREAD_SANITIZER
    __tsan_acquire(const_cast<void *>(token));
#endif
}

} // namespace thread_handover
