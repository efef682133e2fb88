#pragma once

// How the fields of Xtream lists and details become dates, durations, ratings, ids and labels.
#include "features/playlist/data/xtream/xtream_json.h"

#include <QDateTime>

namespace XtreamValueRules {

// "duration_secs" when above 0, else "duration" as a number, an "h:m:s" text or a decimal text.
qint64 parseDurationSeconds(const XtreamJson::JsonMap &entry);
// Seconds (up to 1e11) or milliseconds since the epoch, or an ISO-8601 text; in UTC.
QDateTime parseAddedAt(const std::optional<XtreamJson::Value> &value);
// An ISO-8601 date or date-time (local without a zone, UTC with one), or a bare year as 1 January.
QDateTime parseDate(const std::optional<XtreamJson::Value> &value);
// To the 0–10 scale: 0–5 doubled, 5–10 kept, 10–100 divided by 10, anything else absent.
std::optional<double> normalizeRating(std::optional<double> rating);
// Decimal digits of a TMDB id, none for placeholders and IMDb ids.
std::optional<QString> normalizeTmdbId(const std::optional<XtreamJson::Value> &value);
// "4K", "FHD", "HD" or "SD" from a "video" object's width and height.
std::optional<QString> deriveResolution(const std::optional<XtreamJson::Value> &value);
std::optional<qint64> parseRuntimeMinutes(const std::optional<XtreamJson::Value> &value);
std::optional<QString> parseBackdropPath(const std::optional<XtreamJson::Value> &value);
// A compact JSON array of the names in a "," "|" "/" separated text.
std::optional<QString> toGenresJson(const std::optional<XtreamJson::Value> &value);
// The first 10 names as [{"name", "character": null, "profilePath": null}].
std::optional<QString> toCastJson(const std::optional<XtreamJson::Value> &value);

} // namespace XtreamValueRules
