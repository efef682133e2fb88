#pragma once

// What a home card shows, from its row, its artwork and the title maps; and the artwork addresses the
// home loads.
#include "features/home/domain/home_card_artwork.h"
#include "features/home/domain/home_snapshot.h"

#include <QHash>

using HomeTitleMap = QHash<qint64, QString>;

struct HomeCardFlags {
    bool isWatched = false;
    bool isFavorite = false;
};

HomeCardPresentation resolveMovieCardPresentation(const std::optional<HomeCardArtwork> &artwork, const Channel &movie,
                                                  const HomeTitleMap &titles, HomeCardFlags flags = {});
// The row's own TMDB columns come before the artwork, except for the title logo.
HomeCardPresentation resolveSeriesCardPresentation(const std::optional<HomeCardArtwork> &artwork, const SeriesData &series,
                                                   const HomeTitleMap &titles);
// A JSON array text or a comma-separated list.
QStringList parseHomeGenreList(const std::optional<QString> &genres);
// The large TMDB backdrop size; any other address trimmed, unchanged.
QString homeSpotlightBackdropUrl(const std::optional<QString> &url);
// The large backdrop, the backdrop as given and the logo, each once.
QStringList homeArtworkPrecacheUrls(const std::optional<QString> &backdrop, const std::optional<QString> &logo);
