#pragma once

// What the resolved-stream cache may keep and under which key: movies and episodes with a known length
// whose address is neither a catch-up, a tokenised nor an Xtream live address.
#include <QString>

#include <optional>

class PlaybackStreamCachePolicy {
public:
    PlaybackStreamCachePolicy() = delete;

    // "movie:tmdb:<id>", "episode:<series>:<episode>", else "url:" and the address hash.
    static QString cacheKeyFor(std::optional<qint64> episodeId, const QString &itemType, std::optional<qint64> seriesId,
                               const QString &sourceUrl, const QString &tmdbId);
    // 64-bit FNV-1a over the UTF-16 code units, 16 lowercase hexadecimal digits.
    static QString stableSourceUrlHash(const QString &url);
    static bool isEligible(qint64 durationSeconds, const QString &itemType, const QString &streamUrl);
    static bool isTokenizedUrl(const QString &url);
    static bool isXtreamLiveUrl(const QString &url);
    static bool isCatchupUrl(const QString &url);
    static std::optional<QString> inferMimeType(const QString &url);
};
