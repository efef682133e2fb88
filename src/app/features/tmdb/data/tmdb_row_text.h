#pragma once

// The tests the TMDB code makes of a row's text columns before it fills them.
#include <QString>

#include <initializer_list>
#include <optional>

namespace TmdbRowText {

// Absent, empty or only white space.
inline bool isBlank(const std::optional<QString> &value)
{
    return !value || value->trimmed().isEmpty();
}

// Absent or of length zero.
inline bool isEmpty(const std::optional<QString> &value)
{
    return !value || value->isEmpty();
}

// The first text that is not blank, trimmed.
inline std::optional<QString> firstNonEmpty(std::initializer_list<std::optional<QString>> texts)
{
    for (const std::optional<QString> &text : texts) {
        if (!isBlank(text))
            return text->trimmed();
    }
    return std::nullopt;
}

} // namespace TmdbRowText
