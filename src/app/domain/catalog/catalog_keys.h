#pragma once

// The identities that tell whether an entry of a source is already stored: the de-duplication keys of
// live channels, movies and series ("src:", "tvg:", "tmdb:", "url:" or "name:", the playlist id, ":" and
// the value), the provider's item id hidden in a stream URL, and the lenient reading of TMDB ids.
#include "core/models/channel.h"

#include <QString>

#include <optional>

namespace CatalogKeys {

// The last path segment of `streamUrl` without its extension, when it is all digits (an Xtream stream id).
std::optional<QString> extractXtreamSourceItemId(const QString &streamUrl);

// A TMDB id in decimal, read from what providers put in that field (numbers, TMDB links, "tmdb:123");
// none for blanks, placeholders, IMDb ids and anything else.
std::optional<QString> normalizeTmdbId(const QString &value);

QString buildLiveDedupKey(const QString &name, qint64 playlistId, const std::optional<QString> &sourceItemId,
                          const QString &streamUrl, const QString &tvgId);
// `tmdbId` is taken as given and normalised here.
QString buildMovieDedupKey(const QString &name, qint64 playlistId, const std::optional<QString> &sourceItemId,
                           const QString &streamUrl, const QString &tmdbId);
QString buildSeriesDedupKey(const QString &name, qint64 playlistId, const QString &tmdbId, const QString &seriesId);

// The key of a live channel as the writer computes it from the entry.
QString liveKeyOf(const Channel &channel, qint64 playlistId);

// 3 for a French marker in the name, 2 for English or multi-language, 1 for Spanish, else 0.
int seriesLocalePriority(const QString &name);

bool hasCatchup(const Channel &channel);

// `text` trimmed; none when it is null or empty.
std::optional<QString> trimmedOrNull(const QString &text);

} // namespace CatalogKeys
