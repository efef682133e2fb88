#pragma once

// When the movies tab pages the server catalogue, the key its chained pages go by, and how a catalogue
// film is tied to the local profile and source it plays from.
#include "core/models/channel_sort_option.h"
#include "features/movies/domain/movie_item.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

// False when the catalogue's films are switched off, or while a category is hidden and none is selected:
// the catalogue's pages cannot leave hidden categories out.
bool canUseCatalogV2MoviePage(const QSet<QString> &hidden, const std::optional<QString> &group);

// Pages chained by cursors belong to one key: a change of profile, category, search or sort starts again.
QString catalogV2MoviePageKey(const QString &backendProfileId, const std::optional<QString> &group, const QString &search,
                              ChannelSortOption sort);

// Catalogue films get the local profile and, by their source id, the local source; a source id that
// matches no local source keeps the film's own source. Other items, or no local profile, stay as they are.
QList<MovieItem> attachCatalogV2MovieLocalIds(const QList<MovieItem> &items, qint64 localProfileId,
                                              const QHash<QString, qint64> &playlistIdsBySource);
