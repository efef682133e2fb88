#pragma once

// What a benchmark needs to compare a parse with a peer fairly on a shared machine: the processor time
// of the whole process (every thread), which other jobs move far less than wall time, and the cores the
// process may run on, which a child process inherits.
#include <QString>

double processCpuSeconds();
// The processor time of the child processes that have ended and been waited for.
double endedChildrenCpuSeconds();
// The cores this process may run on, as taskset writes them ("8-14", "3"), and how many.
QString allowedCoresText();
int allowedCoreCount();
