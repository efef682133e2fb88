#pragma once

// The pictures and facts of one home card, gathered from local rows, the server catalogue and TMDB,
// with the rules that layer two of them. A blank text counts as absent; a rating counts above 0.
#include <QHash>
#include <QString>

#include <optional>

struct HomeCardArtwork {
    std::optional<QString> backdropPath;
    std::optional<QString> posterPath;
    std::optional<QString> logoPath;
    std::optional<QString> tmdbTitle;
    std::optional<QString> overview;
    std::optional<QString> releaseDate;
    // A JSON array of genre names, or a source row's genres text.
    std::optional<QString> genres;
    std::optional<double> rating;

    bool hasAny() const;
    // Own fields first, trimmed; the fallback fills the gaps. A non-positive own rating gives the
    // fallback's rating as it is.
    HomeCardArtwork mergeFallback(const std::optional<HomeCardArtwork> &fallback) const;

    bool operator==(const HomeCardArtwork &) const = default;
};

// By local movie or series row id.
using HomeArtworkMap = QHash<qint64, HomeCardArtwork>;

// The trimmed first of the texts that is not blank.
std::optional<QString> firstNonEmpty(std::initializer_list<std::optional<QString>> texts);

// The fallback unchanged without an artwork; else the merge, none when it is empty.
std::optional<HomeCardArtwork> mergeHomeCardArtwork(const std::optional<HomeCardArtwork> &artwork,
                                                    const std::optional<HomeCardArtwork> &fallback);
// The same, except that the stable artwork's logo wins: a card's title logo does not change when later
// artwork arrives.
std::optional<HomeCardArtwork> mergeHomeStableLogoArtwork(const std::optional<HomeCardArtwork> &artwork,
                                                          const std::optional<HomeCardArtwork> &stable);
// An overview, backdrop, logo, genres, release date or rating; a poster or a title alone is not rich.
bool artworkHasRichMetadata(const std::optional<HomeCardArtwork> &artwork);
