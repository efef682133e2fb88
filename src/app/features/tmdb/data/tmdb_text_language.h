#pragma once

// Which language the TMDB texts and logos of a request are in, from the client's language tag, and
// which localized column of a row receives such a text.
#include <QString>

#include <optional>

namespace TmdbTextLanguage {

// "fr" for a tag starting with "fr", else "en".
QString ofTag(const QString &tag);
// The tag's primary language in lower case ("pt" for "pt-BR"), cut at the first "-" or "_".
QString primaryOf(const QString &tag);
// The primary language, "fr" when the tag gives none.
QString preferredImageLanguage(const QString &tag);

// A TMDB text split into the French and English columns: only the column of `language` is set, to the
// trimmed text, and neither is set for a blank text.
struct LocalizedText {
    std::optional<QString> french;
    std::optional<QString> english;
};
LocalizedText localizedValues(const QString &text, const QString &language);

// Sets the row's columns of the language that `text` holds.
template <typename Column> void write(const LocalizedText &text, Column &french, Column &english)
{
    if (text.french)
        french = text.french;
    if (text.english)
        english = text.english;
}

} // namespace TmdbTextLanguage
