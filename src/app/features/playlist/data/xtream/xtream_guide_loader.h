#pragma once

// The guide of each Xtream source: its playlist-linked guide source registered from the stored guide
// address or the portal's "xmltv.php", made sure of once per source and run (after making sure the source
// has some live channels to attach programmes to), and the hourly reload of a profile's stale guide
// sources, each at most once a day.
#include "features/playlist/data/xtream/xtream_context.h"

#include <QDateTime>
#include <QHash>

#include <functional>

class XtreamLiveCatalog;

class XtreamGuideLoader {
public:
    static constexpr std::chrono::hours kStaleReloadGate{1};

    XtreamGuideLoader(XtreamContext &context, XtreamLiveCatalog &live);

    bool isEnsured(qint64 playlistId) const { return m_ensured.value(playlistId, false); }
    // Never fails: a failure is logged and leaves the source to be tried again.
    QCoro::Task<> ensureLoadedWithHiddenGroups(PlaylistRecord row, std::optional<QSet<QString>> hiddenLiveGroups);
    // Registers the source's guide and reloads it; failures reach the caller.
    QCoro::Task<> reloadForPlaylist(PlaylistRecord row);
    // True when a reload of at least one stale source ran.
    QCoro::Task<bool> reloadStaleEpgSources(qint64 profileId, std::function<bool()> shouldContinue = {});
    QCoro::Task<QList<EpgSource>> enabledEpgSourcesNeedingReload(qint64 profileId);
    // Forgets the source's marks, so that the next ensure does the work again.
    void forget(qint64 playlistId);

    // The stored guide address, else the portal's "xmltv.php".
    static std::optional<QString> guideUrlOf(const PlaylistRecord &row);

private:
    QCoro::Task<> ensureWork(PlaylistRecord row, std::optional<QSet<QString>> hidden);
    QCoro::Task<> seedOneLiveCategory(PlaylistRecord row, std::optional<QSet<QString>> hidden);
    QCoro::Task<bool> isPlaylistEpgFresh(PlaylistRecord row, QString guideUrl);
    QCoro::Task<qint64> channelRowCount(qint64 playlistId);

    XtreamContext &m_context;
    XtreamLiveCatalog &m_live;
    QHash<qint64, bool> m_ensured;
    SingleFlight<qint64> m_ensureInFlight;
    QHash<qint64, QDateTime> m_lastStaleGuideReloadAt;
};
