#pragma once

// The process's resident memory, now and at its peak, in bytes.
#include <QtGlobal>

qint64 residentBytes();
// The resident memory once what was freed is given back to the system, as the player gives it back after
// an import: the base that a phase's own peak is measured from.
qint64 baselineResidentBytes();
qint64 peakResidentBytes();
// Starts the peak over again from the current resident memory (Linux), so a phase's own peak can be read.
void resetPeakResident();
// The peak resident memory since the last reset.
qint64 peakResidentSinceReset();
