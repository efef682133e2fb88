#pragma once

// The process's resident memory, now and at its peak, in bytes.
#include <QtGlobal>

qint64 residentBytes();
qint64 peakResidentBytes();
