#pragma once

// The identity of the episode that plays: whether two channels name the same episode, its code
// ("S01E05") from the channel's own texts, and the titles shown for the playing item and for an episode.
#include "core/models/channel.h"

#include <QString>

#include <optional>

class EpisodeIdentity {
public:
    EpisodeIdentity() = delete;

    // Two versions of one episode share its episode id; anything else needs the same id and address.
    static bool isSameEpisodeTarget(const Channel &a, const Channel &b);
    // A code anywhere in the text, or (strict) a text that is only a code; each number 1 or 2 digits.
    static std::optional<QString> extractEpisodeCode(const QString &text, bool strict = false);
    // The group when it holds only a code, else a code anywhere in the name; none for a non-episode.
    static std::optional<QString> resolveEpisodeCodeFromChannel(const Channel &channel);

    static QString resolveCurrentDisplayTitle(const Channel &channel, const std::optional<QString> &tmdbTitle);
    // The title without a leading copy of the code and its separator ("S01E05 - Pilot" gives "Pilot").
    static QString normalizeTvEpisodeTitle(const QString &title, const std::optional<QString> &code);
    static QString resolveEpisodeDisplayTitle(const std::optional<QString> &code, const QString &title,
                                              const std::optional<QString> &tmdbTitle);
};
