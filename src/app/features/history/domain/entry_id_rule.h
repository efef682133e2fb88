#pragma once

// Which of two ids known for one entry of the watch history or of the episode progress the entry goes
// by, on every device and on the account: the stronger form (a TMDB numbering before an address, an
// address before a title), and between two of one strength (two TMDB ids that two matchers gave one
// title) the one that sorts first, a run of digits by its value ("tmdb:603" before "tmdb:999" and before
// "tmdb:1000"). Every device applies it alike, so two devices never keep one title under two ids.
#include <QString>

namespace EntryIdRule {

// Whether `id` goes before `other`, given how strongly each names its item.
bool goesBefore(const QString &id, int strength, const QString &other, int otherStrength);

} // namespace EntryIdRule
