#pragma once

// The FNV-1a step of M3uIncrementalHash over long texts, bit for bit the serial one, taken many code units
// at a time where the processor has AVX2 and VPCLMULQDQ. Bit k of x * 16777619 is bit k of x flipped by
// a function of the bits below k only, so each bit level of the state along a text is a running XOR once
// the levels below it are known: the units of a block are held as bit planes, one level after another.
#include <QStringView>

namespace M3uHashFold {

// Folds the whole blocks at the start of `text` into `state`, and the rest too when it is at least half a
// block, and gives how many code units that was: none where the processor lacks the instructions. What is
// left is for the serial step.
qsizetype foldBlocks(quint32 &state, QStringView text);

} // namespace M3uHashFold
