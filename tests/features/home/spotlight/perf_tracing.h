#pragma once

// Performance tracing switched on for a test's duration, so that its trace lines are printed.
#include "core/services/perf_trace.h"

struct PerfTracing {
    PerfTracing() { PerfTrace::setEnabled(true); }
    ~PerfTracing() { PerfTrace::setEnabled(false); }
    PerfTracing(const PerfTracing &) = delete;
    PerfTracing &operator=(const PerfTracing &) = delete;
};
