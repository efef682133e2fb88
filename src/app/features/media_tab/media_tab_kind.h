#pragma once

// What tells one on-demand tab's state (films, series) from another's: the holders it keeps its
// filters in, the content type its saved orders and hidden categories go by, and how the local store and
// the server catalogue list its categories. Each tab has one, made once (`moviesTabKind`, `seriesTabKind`).
#include "core/providers/provider.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class ActiveHiddenCategories;
class MediaTabGroups;
class PlaylistRepository;
class ValueHolder;

// The server catalogue's side of a tab; either function may be empty when no catalogue is registered.
struct MediaTabCatalogue {
    std::function<QCoro::Task<bool>()> isAvailable;
    std::function<QCoro::Task<QStringList>(QString backendProfileId)> listGroups;
};

struct MediaTabKind {
    // The content type of the saved category orders ("MOVIE", "SERIES").
    QString contentType;
    QString logCategory;
    // How the log names the tab's items ("movie", "series").
    QString logNoun;
    // Text or null: a category, kMoviesFavoritesGroup, kMoviesWatchedGroup or none.
    const Provider<ValueHolder> &selectedGroup;
    // Integer: a ChannelSortOption.
    const Provider<ValueHolder> &sort;
    const Provider<ValueHolder> &searchQuery;
    const Provider<ActiveHiddenCategories> &hiddenCategories;
    const Provider<MediaTabGroups> &groups;
    std::function<MediaTabCatalogue()> catalogue;
    // The local store's categories, those of its M3U sources only, and whether it holds any item.
    std::function<QCoro::Task<QStringList>(PlaylistRepository &, std::optional<qint64> profileId)> localGroups;
    std::function<QCoro::Task<QStringList>(PlaylistRepository &, qint64 profileId)> m3uGroups;
    std::function<QCoro::Task<bool>(PlaylistRepository &, std::optional<qint64> profileId)> hasAnyItems;
};

std::optional<QString> selectedMediaTabGroup(ProviderContainer &container, const MediaTabKind &kind);
void setSelectedMediaTabGroup(ProviderContainer &container, const MediaTabKind &kind, const std::optional<QString> &group);
