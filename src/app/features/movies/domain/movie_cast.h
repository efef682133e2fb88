#pragma once

// The people of a film's stored cast (a JSON list of {"name", "character", "profilePath"}), and the
// few of them the desktop page's row shows before its "See all" tile.
#include <QList>
#include <QString>

#include <optional>

inline constexpr qsizetype kCastRowLimit = 7;

template <typename Entry>
struct CastRowSlice {
    QList<Entry> entries;
    // Entries beyond the first kCastRowLimit exist.
    bool hasMore = false;

    bool operator==(const CastRowSlice &) const = default;
};

template <typename Entry>
CastRowSlice<Entry> capCastForRow(const QList<Entry> &entries)
{
    if (entries.size() > kCastRowLimit)
        return {entries.first(kCastRowLimit), true};
    return {entries, false};
}

struct MovieCastEntry {
    QString name;
    QString character;
    // A TMDB profile image path ("/abc.jpg"); none without a photo.
    std::optional<QString> profilePath;

    bool operator==(const MovieCastEntry &) const = default;
};

// A blank text gives no entries; a text that is not a JSON list gives none too, after a developer log
// line "[<logTag>] Failed to decode cast JSON: <error>".
QList<MovieCastEntry> decodeMovieCast(const QString &stored, const QString &logTag);
