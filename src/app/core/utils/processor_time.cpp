/*
 * Reads the POSIX processor clocks of the thread or the process and converts them: 2 s and 500000
 * ns give 2000.5 ms.
 */
#include "core/utils/processor_time.h"

#include <ctime>

namespace {

double msOf(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

} // namespace

namespace ProcessorTime {

double threadMs()
{
    return msOf(CLOCK_THREAD_CPUTIME_ID);
}

double processMs()
{
    return msOf(CLOCK_PROCESS_CPUTIME_ID);
}

} // namespace ProcessorTime
