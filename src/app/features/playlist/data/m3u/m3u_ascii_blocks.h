#pragma once

// Scans of an entry's URL, group and name that take eight code units at a time where SSE2 is at hand:
// nearly all of that text is ASCII, and the scans run on every entry of every playlist.
#include <QStringView>

namespace M3uAsciiBlocks {

// Whether `text` holds a character of `\s` (TextSpaces::isPatternSpace).
bool containsPatternSpace(QStringView text);

// `text` lower-cased into `out` (room for `text.size()` units): ASCII letters by their ASCII lower case,
// any other unit by QChar::toLower.
void lowerInto(QStringView text, char16_t *out);

// `text` at one byte a unit into `out` (room for `text.size()` bytes), when all of it is Latin-1 (no unit
// above 0xFF); false, with `out` partly written, when it is not.
bool narrowLatin1Into(QStringView text, char *out);

} // namespace M3uAsciiBlocks
