#pragma once

// Continue watching reduced to one card per movie (whatever source, copy or catalogue mirror it was
// played from) and one per series (its furthest episode), newest first.
#include "features/home/domain/continue_watching/history_item.h"

#include <optional>
#include <vector>

// One movie history record on its way to a card.
struct ContinueWatchingMovieCandidate {
    HistoryItem item;
    bool isWatched = false;
    // "url:", "movie:", "tmdb:" and "art:" keys: two records sharing one are the same movie.
    QStringList movieKeys;
    // Normalised titles of at least 3 characters.
    QStringList titleKeys;
};

// Only catalogue-stream records pass an image and a title, for their "art:" key.
QStringList continueWatchingMovieKeys(const Channel &channel, const std::optional<QString> &imageUrl,
                                      const std::optional<QString> &title);
QStringList continueWatchingTitleKeys(std::initializer_list<std::optional<QString>> titles);

// A record without a TMDB key takes the one TMDB key that its title has elsewhere in the list.
std::vector<ContinueWatchingMovieCandidate> shareTmdbKeysByTitle(std::vector<ContinueWatchingMovieCandidate> candidates);
// One card per group of records linked by their keys; none for a group whose newest record is watched.
QList<HistoryItem> collapseContinueWatchingMovies(const std::vector<ContinueWatchingMovieCandidate> &candidates);
HistoryItem mergeContinueWatchingItem(const HistoryItem &existing, const HistoryItem &incoming);
int episodeMetadataScore(const Channel &channel);
// Cards of one stream merged, one card per series and per series name, newest first, at most
// `resultLimit` when above 0.
QList<HistoryItem> finishContinueWatching(const QList<HistoryItem> &cards, std::optional<int> resultLimit);
