#pragma once

// Reading what the `tmdb_id` columns hold (provider fields, pasted links) and the key under which a
// title's failed match is remembered.
#include <QString>

#include <optional>

namespace TmdbIdText {

// A TMDB id above 0, or none for empty texts, placeholders ("null", "n/a", "0"), IMDb ids and links.
std::optional<qint64> parse(const std::optional<QString> &stored);
// Lower case, bracketed notes, punctuation and accented letters gone, one space between words.
QString matchKey(const QString &title);
// Trimmed, none when that is empty.
std::optional<QString> cleanTitle(const std::optional<QString> &title);

} // namespace TmdbIdText
