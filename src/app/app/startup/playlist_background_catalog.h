/*
 * Implements the loader's abstract catalogue by passing each call on to one of two repositories,
 * and holds no state besides the references to them.
 */
#pragma once

// The background loader's catalogue over the playlist repository and the hidden categories.
#include "core/startup/background_content_loader.h"

class HiddenCategoriesRepository;
class PlaylistRepository;

class PlaylistBackgroundCatalog final : public BackgroundContentCatalog {
public:
    PlaylistBackgroundCatalog(PlaylistRepository &playlists, HiddenCategoriesRepository &hidden);

    QCoro::Task<std::vector<PlaylistRecord>> xtreamPlaylists(std::optional<qint64> profileId) override;
    QCoro::Task<bool> shouldRefreshLoadedCategories(qint64 playlistId, bool serverCatalogue) override;
    QCoro::Task<QSet<QString>> hiddenCategories(BackgroundContentType type, qint64 profileId) override;
    QCoro::Task<QList<CategoryInfo>> categories(const PlaylistRecord &playlist, BackgroundContentType type) override;
    QCoro::Task<QSet<qint64>> loadedCategoryIds(qint64 playlistId, BackgroundContentType type) override;
    QCoro::Task<> syncVisibleCatalog(const PlaylistRecord &playlist, BackgroundContentType type,
                                     const QSet<QString> &hidden) override;
    QCoro::Task<> markCategoriesSynced(qint64 playlistId) override;
    QCoro::Task<bool> hasAllFtsSyncTriggers() override;
    QCoro::Task<> rebuildFtsIndexes() override;

private:
    // Neither repository is owned. Both must outlive this object and the tasks that its methods
    // have returned.
    PlaylistRepository &m_playlists;
    HiddenCategoriesRepository &m_hidden;
};
