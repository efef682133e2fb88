#pragma once

// How long the texts of a catalogue entry may be. Sources are outside input, and one line of a playlist
// can hold hundreds of megabytes: names, groups, ids and kinds are cut to the length of a displayed name,
// descriptions to a longer one, and an address is taken whole or not at all, since a cut one leads
// nowhere. An entry whose stream address is too long is no entry.
#include "core/models/channel.h"

#include <QStringView>

namespace EntryTextBounds {

inline constexpr qsizetype kMaxTextLength = 500;
inline constexpr qsizetype kMaxDescriptionLength = 10000;
inline constexpr qsizetype kMaxAddressLength = 8192;

// The first `limit` code units, without half of a surrogate pair at the end.
QStringView cut(QStringView text, qsizetype limit);
inline QStringView text(QStringView value) { return cut(value, kMaxTextLength); }
// The address, or a null view when it is too long.
QStringView address(QStringView value);

// Cuts the entry's texts and drops an address that is too long; false when its stream address is.
bool fit(Channel &entry);

} // namespace EntryTextBounds
