/*
 * Extends the registered-stores fixture so that a home model can run against the test database
 * with two profiles to switch between. The constructor puts the database and the stores into the
 * service locator, then writes the second profile, so both are ready before a test body starts.
 * Tests seed films per profile and read the resulting poster back from a rail.
 */
#pragma once

// The home's rail cards over a real database, with the real home data, profile and resolved artwork
// holders they follow, and the history and favourites stores the rails read.
#include "features/home/presentation/home_screen_model.h"

#include "features/favorites/data/favorites_repository.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/home/data/home_snapshot_repository.h"
#include "features/home/providers/home_resolved_artwork_providers.h"

#include "features/categories/providers/registered_stores_fixture.h"

class HomeScreenModelTest : public RegisteredStoresTest {
protected:
    HomeScreenModelTest()
    {
        ServiceLocator &locator = serviceLocator();
        // The empty deleters leave ownership with the fixture: the locator's pointers must not
        // free members or the database, and are valid only while the fixture lives.
        locator.registerSingleton<AppDatabase>(std::shared_ptr<AppDatabase>(db.get(), [](AppDatabase *) {}));
        locator.registerSingleton<HistoryRepository>(std::shared_ptr<HistoryRepository>(&history, [](HistoryRepository *) {}));
        locator.registerSingleton<EpisodeWatchRepository>(std::shared_ptr<EpisodeWatchRepository>(&episodes, [](EpisodeWatchRepository *) {}));
        locator.registerSingleton<HomeSnapshotRepository>(std::shared_ptr<HomeSnapshotRepository>(&snapshots, [](HomeSnapshotRepository *) {}));
        locator.registerSingleton<FavoritesRepository>(std::shared_ptr<FavoritesRepository>(&favorites, [](FavoritesRepository *) {}));
        auto job = [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); };
        // Blocks until the insert finishes, since its result is the profile id that later rows
        // refer to.
        otherProfile = ::waitFor(db->write(std::move(job)));
    }

    // The id of a film of `profile`, with a poster of its own.
    qint64 addFilm(qint64 profile, const QString &name)
    {
        const qint64 source = addPlaylist();
        // The playlist is moved to `profile` first, so that film and playlist agree on their
        // profile.
        execute(QStringLiteral("UPDATE playlists SET profile_id = ? WHERE id = ?"), {profile, source});
        execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, \"group\", stream_url, poster_path) VALUES (?, ?, ?, 'Films', ?, ?)"),
                {profile, source, name, QStringLiteral("http://s/") + name, QStringLiteral("http://img.test/") + name + QStringLiteral(".jpg")});
        // The id is looked up by name alone, so each film in a test needs a distinct name.
        return count(QStringLiteral("SELECT id FROM movies WHERE name = ?"), {name});
    }
    // Gives an empty string both when no card has this id and when its card has no poster, which
    // lets a test poll it while the rail fills.
    QString posterOf(const HomeRailModel &rail, qint64 id) const
    {
        for (int row = 0; row < rail.count(); ++row)
            if (const HomeRailCard *card = rail.cardAt(row); card->channel && card->channel->id == id)
                return card->presentation.posterUrl.value_or(QString());
        return {};
    }

    HistoryRepository history{{*db, preferences, clock}};
    EpisodeWatchRepository episodes{*db, clock};
    HomeSnapshotRepository snapshots{*db};
    FavoritesRepository favorites{*db, clock};
    qint64 otherProfile = 0;
};

