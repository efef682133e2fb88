#pragma once

// Turns a page of watched history rows into the catalogue's movies or series: every row id form
// ("tmdb:", "url:", "src:", "name:", a row id, an address, a title) is looked up in one catalogue query,
// then matched back in the rows' order, last played first; a title appears once per page.
#include "core/database/tables/playback_progress_table.h"
#include "core/database/tables/series_table.h"
#include "domain/movies/movie_item.h"

#include <QCoro/QCoroTask>

#include <vector>

class PlaylistRepository;

namespace WatchedPageResolver {

QCoro::Task<QList<MovieItem>> resolveMovies(std::vector<PlaybackProgressData> rows, PlaylistRepository &playlists, qint64 profileId);
QCoro::Task<QList<SeriesData>> resolveSeries(std::vector<PlaybackProgressData> rows, PlaylistRepository &playlists, qint64 profileId);

// The first of each title: by TMDB id, else by address, else by lower-cased title; the order stays.
QList<MovieItem> dedupeMovies(const QList<MovieItem> &movies);
// By TMDB id, else by lower-cased name.
QList<SeriesData> dedupeSeries(const QList<SeriesData> &series);
// "url:", "src:", "tmdb:" and "name:" removed; "tvg:" and any other text unchanged.
QString stripKnownPrefix(const QString &itemId);

} // namespace WatchedPageResolver
