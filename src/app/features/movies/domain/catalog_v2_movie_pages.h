#pragma once

// How a catalogue film of the movies tab is tied to the local profile and source it plays from.
#include "domain/movies/movie_item.h"

#include <QHash>
#include <QList>

// Catalogue films get the local profile and, by their source id, the local source; a source id that
// matches no local source keeps the film's own source. Other items, or no local profile, stay as they are.
QList<MovieItem> attachCatalogV2MovieLocalIds(const QList<MovieItem> &items, qint64 localProfileId,
                                              const QHash<QString, qint64> &playlistIdsBySource);
