#pragma once

// The accent- and script-aware normal form in which texts of any language are compared word for word:
// the global search ranking, the words of live channel names and the matching of sports events.
#include <QString>
#include <QStringView>

// Lower-cased, accents and ligatures folded, Hangul syllables split into their letters, punctuation made
// blanks, "&" spelt "and", white space collapsed and trimmed.
QString normalizeSearchText(const QString &text);

// The same folding where every character but letters, digits and their marks (any script) separates
// words: the words the full-text index stores, joined by single blanks.
QString normalizeSearchWords(const QString &text);
bool isSearchWordCharacter(char32_t c);
// The code point at `index`, which moves past it; a lone surrogate stands for itself.
char32_t nextCodePoint(QStringView text, qsizetype &index);

// Straight and typographic apostrophes, and the accents typed in their place.
bool isSearchApostrophe(char32_t c);
bool holdsSearchApostrophe(QStringView text);
// The text with every apostrophe that stands between two word characters taken out: "Ocean's" gives
// "Oceans" and "L'Équipe" "LÉquipe", the way such words are also typed. The text itself when it has none.
QString joinApostrophes(const QString &text);

// -1, 0 or 1 by code point order (not by UTF-16 unit order); a prefix sorts first.
int compareSearchNormalized(QStringView a, QStringView b);

// Number of Unicode code points (a surrogate pair counts once).
qsizetype searchNormalizedLength(QStringView text);
