#pragma once

// How many live channels, movies and series one source holds and how many of them were matched with
// TMDB, as the source manager shows them: the backend's counts for an Xtream source whose catalogue the
// backend has published, the local rows otherwise. Counted again whenever the source rows change or
// the backend's counts do; the last figures stay until the new ones are there. A failing local count
// is the holder's error.
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "features/playlist/data/playlist_row_store.h"
#include "features/sources/providers/source_content_counts_state.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class PlaylistRepository;

class PlaylistContentStatsState : public QObject {
    Q_OBJECT

public:
    PlaylistContentStatsState(ProviderContainer &container, PlaylistRepository &playlists, qint64 playlistId, QObject *parent = nullptr);
    ~PlaylistContentStatsState() override;

    const std::optional<PlaylistContentStats> &value() const { return m_value; }
    // The last count failed; there is no value then.
    bool failed() const { return m_failed; }
    bool refreshing() const { return m_refreshing; }

    // The figures of a published server catalogue, when the backend has them for this backend id.
    static std::optional<PlaylistContentStats> publishedStats(const std::optional<SourceContentCountsMap> &counts, const QString &backendId);

signals:
    void changed();

private:
    void recompute();
    QCoro::Task<> compute(quint64 generation);
    // The counts once the backend has answered; none when this computation was overtaken meanwhile.
    QCoro::Task<std::optional<std::optional<SourceContentCountsMap>>> settledCounts(quint64 generation);

    PlaylistRepository &m_playlists;
    const qint64 m_playlistId;
    std::unique_ptr<ProviderWatch<SourceContentCountsState>> m_counts;
    QMetaObject::Connection m_rowsConnection;
    quint64 m_generation = 0;
    std::optional<PlaylistContentStats> m_value;
    bool m_failed = false;
    bool m_refreshing = false;
};

// By local source id.
extern const ProviderFamily<PlaylistContentStatsState, qint64> playlistContentStatsProvider;
