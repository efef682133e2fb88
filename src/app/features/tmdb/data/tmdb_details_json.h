#pragma once

// The parts of a TMDB details answer that the local rows keep, in the compact JSON forms the rows store.
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace TmdbDetailsJson {

// The names of "genres" as a JSON array; none when there are none.
std::optional<QString> genres(const QJsonObject &details);
// The first crew member whose job is "Director".
std::optional<QString> director(const QJsonObject &details);
// At most 10 entries of "credits" → "cast" as {"name", "character", "profilePath"}; none when empty.
std::optional<QString> cast(const QJsonObject &details);
// At most 5 French flat-rate provider names; none when there are none.
std::optional<QString> watchProviders(const QJsonObject &details);
// The non-empty names of "created_by", joined by ", ".
std::optional<QString> creators(const QJsonObject &details);
// A French YouTube trailer, else any YouTube trailer, else a YouTube teaser.
std::optional<QString> trailerKey(const QJsonObject &details);
// A stored cast with at least one photo.
bool hasRichCastProfiles(const std::optional<QString> &storedCast);
// The text under `key`, trimmed; none when absent or blank.
std::optional<QString> text(const QJsonObject &details, const char *key);
// The text under `key`, else under `fallbackKey`.
std::optional<QString> textOr(const QJsonObject &details, const char *key, const char *fallbackKey);
// "vote_average" when it is a number.
std::optional<double> vote(const QJsonObject &details);
// Local midnight of a "YYYY-MM-DD" text; invalid for any other text.
QDateTime dateOf(const QString &text);

} // namespace TmdbDetailsJson
