/*
 * Translates the background loader's calls into calls on the playlist repository and the hidden
 * categories. Most methods hand back the repository's own task; where the choice between films and
 * series matters, sideOf() picks the matching Xtream catalogue.
 */
#include "app/startup/playlist_background_catalog.h"

#include "features/categories/data/hidden_categories_repository.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream/xtream_catalog.h"

namespace {
XtreamOnDemandCatalog &sideOf(PlaylistRepository &playlists, BackgroundContentType type)
{
    // A two-way choice: every type other than movies is treated as series. hiddenCategories()
    // splits the types in the same way, so a new type would need both places changed.
    return type == BackgroundContentType::movies ? playlists.xtream().movies() : playlists.xtream().series();
}
} // namespace

PlaylistBackgroundCatalog::PlaylistBackgroundCatalog(PlaylistRepository &playlists, HiddenCategoriesRepository &hidden)
    : m_playlists(playlists)
    , m_hidden(hidden)
{
}

QCoro::Task<std::vector<PlaylistRecord>> PlaylistBackgroundCatalog::xtreamPlaylists(std::optional<qint64> profileId)
{
    return m_playlists.getXtreamPlaylists(profileId);
}

QCoro::Task<bool> PlaylistBackgroundCatalog::shouldRefreshLoadedCategories(qint64 playlistId, bool serverCatalogue)
{
    return m_playlists.xtream().shouldRefreshLoadedCategories(playlistId, false, serverCatalogue);
}

QCoro::Task<QSet<QString>> PlaylistBackgroundCatalog::hiddenCategories(BackgroundContentType type, qint64 profileId)
{
    return m_hidden.getHiddenCategories(type == BackgroundContentType::movies ? QStringLiteral("movies") : QStringLiteral("series"),
                                        profileId);
}

QCoro::Task<QList<CategoryInfo>> PlaylistBackgroundCatalog::categories(const PlaylistRecord &playlist, BackgroundContentType type)
{
    return sideOf(m_playlists, type).categories(playlist);
}

QCoro::Task<QSet<qint64>> PlaylistBackgroundCatalog::loadedCategoryIds(qint64 playlistId, BackgroundContentType type)
{
    XtreamOnDemandCatalog &side = sideOf(m_playlists, type);
    // The restore has to finish before the ids are read, because loadedCategoryIds() is a plain
    // call that cannot wait for it. Without this step the answer could lack categories loaded in
    // an earlier session.
    co_await m_playlists.xtream().loaded().ensureRestored(side.contentType(), playlistId);
    co_return side.loadedCategoryIds(playlistId);
}

QCoro::Task<> PlaylistBackgroundCatalog::syncVisibleCatalog(const PlaylistRecord &playlist, BackgroundContentType type,
                                                            const QSet<QString> &hidden)
{
    // The fetch reason is fixed, so a sync that comes through this adapter is passed on as search
    // warm-up.
    return sideOf(m_playlists, type).syncVisibleCatalog(playlist, hidden, XtreamFetchReason::searchWarmup);
}

QCoro::Task<> PlaylistBackgroundCatalog::markCategoriesSynced(qint64 playlistId)
{
    m_playlists.xtream().markCategoriesSynced(playlistId);
    // The call above is synchronous; the co_return makes this a coroutine, which the interface's
    // task type asks for.
    co_return;
}

QCoro::Task<bool> PlaylistBackgroundCatalog::hasAllFtsSyncTriggers()
{
    return m_playlists.hasAllFtsSyncTriggers();
}

QCoro::Task<> PlaylistBackgroundCatalog::rebuildFtsIndexes()
{
    return m_playlists.rebuildFtsIndexes();
}
