#pragma once

// How continue watching reads the text ids of playback-history rows: the prefixes "url:", "src:",
// "tmdb:" and "name:", playable and catch-up addresses, the episode forms ("xcsid:", "tmdb:<series>:SxEy",
// "xc:<series>:SxEy") and the stable ids of items no local row stands for.
#include <QString>

#include <optional>

namespace HistoryLookupIds {

// Trimmed, without a leading "url:", "src:", "tmdb:" or "name:" (the rest is not trimmed again).
QString normalize(const QString &itemId);
// The trimmed rest after "tmdb:", "src:" or "name:"; none for other ids or an empty rest.
std::optional<QString> tmdbKey(const QString &itemId);
std::optional<QString> sourceKey(const QString &itemId);
std::optional<QString> nameKey(const QString &itemId);
// Whether the id was written as a bare row id of the local tables. A "tmdb:" id never is: its number
// names a TMDB title, and reading it as a row id would show and play an unrelated movie.
std::optional<qint64> localRowId(const QString &itemId);

// A catalogue stream or episode reference, or an address of a streaming scheme (lower case); never a number.
bool looksLikePlayableUrl(const QString &text);
bool isCatchupStreamUrl(const QString &text);
// (h × 31 + unit) mod 2^31 over the UTF-16 units, 0 made 1.
qint64 stableStringId(const QString &text);
// The negative id of a movie card that no local movie stands for.
qint64 unresolvedLocalMovieId(const QString &text);

// A positive TMDB id in decimal; none otherwise.
std::optional<QString> tmdbIdKey(const std::optional<QString> &text);
// Trimmed, lower case, white-space runs made one blank.
QString titleKey(const QString &title);

} // namespace HistoryLookupIds
