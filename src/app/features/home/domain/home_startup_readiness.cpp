/*
 * Flattens the readiness record into named trace fields, with the two rail lists joined into
 * single texts.
 */
#include "features/home/domain/home_startup_readiness.h"

namespace {

// An empty list becomes "none", so the field is never blank in the trace; two names "a" and "b"
// become "a,b".
QString namesOrNone(const QStringList &names)
{
    return names.isEmpty() ? QStringLiteral("none") : names.join(u',');
}

} // namespace

PerfMeta HomeStartupReadiness::traceMeta() const
{
    // Some trace names differ from the members: pendingRails is written as "timedOutRails", and
    // the artwork fields gain a "home" prefix. Search the trace by the names used here. An absent
    // featured id is passed as an invalid QVariant, not as 0, which would look like a row id.
    return {{QStringLiteral("featuredId"), featuredId ? QVariant(*featuredId) : QVariant()},
            {QStringLiteral("hasHeroMetadata"), hasHeroMetadata},
            {QStringLiteral("continueWatchingCount"), continueWatchingCount},
            {QStringLiteral("favoritesCount"), favoritesCount},
            {QStringLiteral("recentMoviesCount"), recentMoviesCount},
            {QStringLiteral("recentSeriesCount"), recentSeriesCount},
            {QStringLiteral("popularMoviesCount"), popularMoviesCount},
            {QStringLiteral("popularSeriesCount"), popularSeriesCount},
            {QStringLiteral("movieTitleCount"), movieTitleCount},
            {QStringLiteral("seriesTitleCount"), seriesTitleCount},
            {QStringLiteral("newReleasesCount"), newReleasesCount},
            {QStringLiteral("homeArtworkMovies"), artworkMovies},
            {QStringLiteral("homeArtworkSeries"), artworkSeries},
            {QStringLiteral("homeMovieArtworkCount"), movieArtworkCount},
            {QStringLiteral("homeSeriesArtworkCount"), seriesArtworkCount},
            {QStringLiteral("readyRails"), namesOrNone(readyRails)},
            {QStringLiteral("timedOutRails"), namesOrNone(pendingRails)},
            {QStringLiteral("timedOut"), timedOut},
            {QStringLiteral("waitedMs"), waitedMs},
            {QStringLiteral("fromSnapshot"), fromSnapshot}};
}
