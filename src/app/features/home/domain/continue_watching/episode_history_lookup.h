#pragma once

// What an episode's history id and name tell: the address, Xtream stream id or series-and-episode key
// it names, and the series name and "SxxEyy" label of its display name.
#include <QString>

#include <optional>
#include <tuple>

struct EpisodeHistoryLookup {
    std::optional<QString> streamUrl;
    std::optional<QString> xtreamStreamId;
    std::optional<QString> tmdbEpisodeKey;
    std::optional<QString> seriesTmdbId;
    std::optional<QString> xtreamEpisodeKey;
    std::optional<QString> seriesXtreamId;
    std::optional<int> seasonNumber;
    std::optional<int> episodeNumber;

    // "S01E02" when both numbers are known.
    std::optional<QString> episodeInfo() const;
    static EpisodeHistoryLookup parse(const QString &itemId);

    bool operator==(const EpisodeHistoryLookup &) const = default;

private:
    // Takes the season and episode of a keyed id (series, season, episode) and gives its key.
    QString withEpisode(const QString &prefix, const std::tuple<QString, int, int> &keyed);
};

struct EpisodeDisplayInfo {
    QString seriesName;
    std::optional<QString> episodeLabel;

    static EpisodeDisplayInfo fromHistoryName(const QString &itemName);

    bool operator==(const EpisodeDisplayInfo &) const = default;
};

// "<prefix>:<id>:S%02dE%02d": the same key whether the numbers were written with leading zeros or not.
QString episodeCompositeKey(const QString &prefix, const QString &id, int season, int episode);
QString seasonEpisodeLabel(int season, int episode);
// A series name without "|FR|" blocks and a leading language tag.
QString cleanFallbackSeriesName(const QString &name);
// Lower-case ASCII words without years and release tags: how two spellings of a series title meet.
QString normalizeSeriesMatchKey(const QString &text);
