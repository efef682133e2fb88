/*
 * Test base that joins two sides which need each other: the playlist repository is handed the
 * guide sources, and these get callbacks into the playlist repository. The constructor replaces
 * the inherited repository with one wired this way, and the destructor takes the link apart before
 * either side is gone. Tests act through the repositories and read the result from the tables.
 */
#pragma once

// The guide services as the container wires them (offsets, guide store, health reports, guide sources)
// beside the playlist repository that registers its sources' guides, over one database file, a loopback
// provider and a loopback backend.
#include "features/epg/data/offsets/epg_offsets_repository.h"
#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/services/epg_health_reporter.h"

#include "features/playlist/data/repository_fixture.h"

class GuideSourcesTest : public RepositoryTest {
protected:
    GuideSourcesTest()
    {
        ::waitFor(repository->drainBackgroundWork());
        // The new repository is built before the assignment destroys the old one, so both briefly
        // share the database; the drain above leaves the old one without background work by then.
        repository = std::make_unique<PlaylistRepository>(PlaylistRepository::Dependencies{
            .db = *db,
            .backend = backendClient,
            .tmdb = nullptr,
            .guide = &sources,
            .session = &session,
            .providerTransport = std::make_shared<HttpTransport>(),
            .resourceProxy = nullptr,
            .preferences = preferences,
            .clock = clock});
        PlaylistRepository *playlists = repository.get();
        // The callbacks keep a plain pointer to the playlist repository, so they may not outlive
        // it.
        sources.attachPlaylistSide(EpgSourcesRepository::PlaylistSide{
            .loadXtreamFallback =
                [playlists](qint64 sourceId, PlaylistGuideServices::ChannelLoadProgress onProgress, qint64 playlistId) {
                    return playlists->loadXtreamFallbackProgramsForSource(sourceId, std::move(onProgress), playlistId);
                },
            .invalidatePlaylistCache = [playlists](qint64 playlistId) { playlists->invalidatePlaylistCacheEntry(playlistId); },
        });
    }
    ~GuideSourcesTest() override
    {
        ::waitFor(repository->drainBackgroundWork());
        // Callbacks go first, as they point into the repository. The repository is then reset here
        // because it points to the guide sources: left to the base class, it would be destroyed
        // after them.
        sources.attachPlaylistSide({});
        repository.reset();
        ::waitFor(sources.drainBackgroundWork());
        ::waitFor(offsets.drainBackgroundWork());
    }

    // "title@HH:mm" (UTC) of the published programmes of a channel, by start.
    QStringList published(qint64 channelId)
    {
        QStringList titles;
        for (const SqlRow &row : rows(QStringLiteral("SELECT title, start FROM programs WHERE channel_id = ? ORDER BY start"), {channelId}))
            titles << row.at(0).text() + u'@' + QDateTime::fromSecsSinceEpoch(row.at(1).integer(), Qt::UTC).toString(QStringLiteral("HH:mm"));
        return titles;
    }
    // Uses count() to read a single integer, here an id. If two playlists both have the channel,
    // the lowest id is returned.
    qint64 channelNamed(const QString &name)
    {
        return count(QStringLiteral("SELECT id FROM channels WHERE name = ? ORDER BY id LIMIT 1"), {name});
    }

    // Declared in order of need: each service refers to ones above it, and destruction runs the
    // other way round.
    HttpClient guideClient;
    EpgOffsetsRepository offsets{{.db = *db, .backend = backendClient, .session = session, .clock = clock}};
    EpgRepository guideStore{{.db = *db, .client = guideClient, .offsets = &offsets, .clock = clock}};
    EpgHealthReporter health{backendClient, *db, session};
    EpgSourcesRepository sources{{.db = *db,
                                  .session = session,
                                  .backend = backendClient,
                                  .guide = guideStore,
                                  .health = health,
                                  .preferences = preferences,
                                  .clock = clock}};
};
