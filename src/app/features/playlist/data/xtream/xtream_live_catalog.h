#pragma once

// The live side of an Xtream portal's lazy loading: the category list, one category loaded when a view
// needs it (every download through the source's fetch queue, one load per category at a time), the sync
// of every visible category at once, and the catch-up refresh of the categories most likely to lack it.
#include "features/playlist/data/xtream/xtream_context.h"

#include <functional>

class XtreamLiveCatalog {
public:
    static constexpr int kMaxReplayRefreshesPerPass = 6;

    explicit XtreamLiveCatalog(XtreamContext &context);

    // `stop` ends the download this call starts (a joined one runs on for its own caller).
    QCoro::Task<> ensureCategoriesCached(PlaylistRecord playlist, bool forceRefresh = false, CancelToken stop = {});
    // True when this call put the category into the loaded set (forced: into the replay-refreshed set).
    QCoro::Task<bool> ensureCategoryLoaded(PlaylistRecord playlist, QString group, bool forceCategoryRefresh = false,
                                           XtreamFetchReason reason = XtreamFetchReason::openCategory);
    QCoro::Task<> syncVisibleCatalog(PlaylistRecord playlist, QSet<QString> hidden,
                                     std::function<void(int done, int total)> onProgress = {}, bool refreshEpg = true);

    QCoro::Task<bool> warmReplayCoverage(std::optional<QSet<QString>> hidden, qint64 profileId, std::function<bool()> isCurrent);
    QCoro::Task<bool> ensureReplayCoverageLoaded(PlaylistRecord playlist, std::optional<QSet<QString>> hidden,
                                                 std::function<bool()> shouldContinue = {});

    // Forgets the source's running live loads (not its full sync).
    void forgetLoads(qint64 playlistId);

    // The channels of a list outside the hidden groups; a channel without a group is kept.
    static ChannelRange visibleChannels(XtreamChannelList channels, const QSet<QString> &hidden);
    // Reloads the source's guide, or loads it first, after its whole live list was written; a failure
    // is logged.
    QCoro::Task<> refreshGuide(PlaylistRecord playlist, QSet<QString> hidden);

private:
    SharedTask<> runLoadOnce(const QString &key, qint64 playlistId, std::function<QCoro::Task<>()> load);
    QCoro::Task<> loadCategory(PlaylistRecord playlist, qint64 categoryId, QString group, XtreamFetchReason reason);
    QCoro::Task<> loadVisible(PlaylistRecord playlist, QSet<QString> hidden, std::function<void(int, int)> onProgress,
                              bool refreshEpg);
    QCoro::Task<QList<qint64>> rankForReplay(const PlaylistRecord &playlist, std::optional<QSet<QString>> hidden);
    QCoro::Task<bool> hasReplayReadyChannel(qint64 playlistId, qint64 profileId);

    XtreamContext &m_context;
    SingleFlight<QString> m_loads;
};
