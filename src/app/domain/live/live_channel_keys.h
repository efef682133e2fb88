#pragma once

// The one definition of which live rows are the same channel: the name key of a channel name, the guide
// key of a guide or tvg id, and the merge key of a row among a list of rows. Every view that compares
// live channels by name or guide id goes through these, so merged lists, counts, versions, search and
// hidden channels agree.
#include "domain/live/live_channel_version.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Lower-case letters and digits without separators, quality words, bracketed country tags and "+1"
// time shifts left out; may be empty. Cached per thread by raw name (at most kNameKeyCacheLimit).
QString liveChannelNameKey(const QString &name);
// The name key for matching guide display names: a trailing "FR LIVE" is dropped as well.
QString liveChannelGuideNameKey(const QString &name);
// Trimmed and lower-cased, cut before the first "@" that is not its first character; none when blank.
std::optional<QString> liveChannelEpgKey(const std::optional<QString> &id);

// The merge key of each version (by id); keys only compare within one call, since typo clusters and the
// single guide id of a name depend on the whole list.
QHash<qint64, QString> liveChannelKeys(const QList<LiveChannelVersion> &versions);

namespace LiveChannelKeyRules {

inline constexpr int kNameKeyCacheLimit = 50000;

// The words of a name; with `strip`, quality words, bracket tags, "+N" shifts and a trailing "full" go.
QStringList nameWords(const QString &name, bool strip);
// Two name keys differ only by a typo: same digit runs, both longer than five, within 1 or 2 edits.
bool sameNameWithTypo(const QString &a, const QString &b);
// Levenshtein distance over UTF-16 code units, exact up to `bound` and `bound` + 1 beyond it.
int boundedEditDistance(QStringView a, QStringView b, int bound);
// The merge key of every version, in input order.
QStringList channelKeys(const QList<LiveChannelVersion> &versions);

} // namespace LiveChannelKeyRules
