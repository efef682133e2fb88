/*
 * Computes the content counts of one source, from the server's published catalogue where possible
 * and otherwise from the playlist repository. A change of the playlist rows or newly settled
 * server counts calls recompute, which raises m_generation and starts compute. Runs may overlap,
 * but only the one with the newest generation stores its result and emits changed.
 */
#include "features/sources/providers/playlist_content_stats_state.h"

#include "core/di/service_locator.h"
#include "core/providers/next_emission.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/playlist_rows_revision.h"

#include <QPointer>

PlaylistContentStatsState::PlaylistContentStatsState(ProviderContainer &container, PlaylistRepository &playlists, qint64 playlistId,
                                                     QObject *parent)
    : QObject(parent)
    , m_playlists(playlists)
    , m_playlistId(playlistId)
{
    m_rowsConnection = connect(&PlaylistRowsRevision::instance(), &PlaylistRowsRevision::changed, this, [this] { recompute(); });
    // A fetch that starts is waited for by the computation that needs it; only its end counts again.
    m_counts = std::make_unique<ProviderWatch<SourceContentCountsState>>(container, sourceContentCountsProvider, &SourceContentCountsState::changed,
                                                                         [this] {
                                                                             // m_counts is still null if the watch calls back
                                                                             // while it is being constructed, before the
                                                                             // assignment.
                                                                             if (m_counts && m_counts->holder() && m_counts->holder()->settled())
                                                                                 recompute();
                                                                         });
    // Comes last because compute may reach settledCounts, which uses m_counts without a null
    // check.
    recompute();
}

PlaylistContentStatsState::~PlaylistContentStatsState() = default;

// Empty when the server does not list the source or has published no catalogue for it; compute
// then asks the repository instead of showing zeros.
std::optional<PlaylistContentStats> PlaylistContentStatsState::publishedStats(const std::optional<SourceContentCountsMap> &counts,
                                                                              const QString &backendId)
{
    if (!counts || !counts->contains(backendId))
        return std::nullopt;
    const SourceContentCounts &entry = counts->value(backendId);
    if (!entry.hasPublishedCatalog)
        return std::nullopt;
    return PlaylistContentStats{entry.liveCount, entry.movieCount, entry.seriesCount, entry.tmdbMatchedMovieCount, entry.tmdbMatchedSeriesCount};
}

// The old value stays visible during a refresh, which is signalled once however many recomputes
// follow before a result. On the first load there is no value yet, so nothing is signalled until
// the result arrives.
void PlaylistContentStatsState::recompute()
{
    if (!m_refreshing && m_value) {
        m_refreshing = true;
        emit changed();
    }
    compute(++m_generation);
}

// The two optional levels differ: an empty outer one means this run was superseded or the object
// destroyed, an empty inner one that there are no server counts and the repository should answer.
QCoro::Task<std::optional<std::optional<SourceContentCountsMap>>> PlaylistContentStatsState::settledCounts(quint64 generation)
{
    const QPointer<PlaylistContentStatsState> self(this);
    while (self && generation == m_generation) {
        // Read again on each round, since the holder may be another one or gone after the wait.
        SourceContentCountsState *counts = m_counts->holder();
        if (!counts || counts->settled())
            co_return counts ? counts->value() : std::nullopt;
        co_await nextEmission(counts, &SourceContentCountsState::changed);
    }
    co_return std::nullopt;
}

QCoro::Task<> PlaylistContentStatsState::compute(quint64 generation)
{
    const QPointer<PlaylistContentStatsState> self(this);
    std::optional<PlaylistContentStats> stats;
    bool failed = false;
    try {
        const std::optional<Playlist> source = co_await m_playlists.getPlaylistById(m_playlistId);
        if (!self || generation != m_generation)
            co_return;
        if (source && source->isXtream() && !source->backendId.isEmpty()) {
            const std::optional<std::optional<SourceContentCountsMap>> counts = co_await settledCounts(generation);
            // A superseded run stops here without touching the state; the newer run publishes.
            if (!self || !counts)
                co_return;
            stats = publishedStats(*counts, source->backendId);
        }
        if (!stats)
            stats = co_await m_playlists.getPlaylistContentStats(m_playlistId);
    } catch (...) {
        failed = true;
        stats.reset();
    }
    // Checked again because either wait above may have let a newer run start, and a failure of an
    // old run must not overwrite its result.
    if (!self || generation != m_generation)
        co_return;
    // After a failure the former value is cleared too. All three fields are set before the signal,
    // so listeners never see a new value still marked as refreshing.
    m_value = stats;
    m_failed = failed;
    m_refreshing = false;
    emit changed();
}

const ProviderFamily<PlaylistContentStatsState, qint64> playlistContentStatsProvider([](ProviderRef &ref, const qint64 &playlistId) {
    return std::make_unique<PlaylistContentStatsState>(ref.container(), serviceLocator().get<PlaylistRepository>(), playlistId);
});
