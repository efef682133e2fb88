// The home's rail cards over a real database, with the real home data, profile and resolved artwork
// holders they follow.
#include "features/home/presentation/home_screen_model.h"

#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/home/data/home_snapshot_repository.h"
#include "features/home/providers/home_resolved_artwork_providers.h"

#include "features/categories/providers/registered_stores_fixture.h"

namespace {

class HomeScreenModelTest : public RegisteredStoresTest {
protected:
    HomeScreenModelTest()
    {
        ServiceLocator &locator = serviceLocator();
        locator.registerSingleton<AppDatabase>(std::shared_ptr<AppDatabase>(db.get(), [](AppDatabase *) {}));
        locator.registerSingleton<HistoryRepository>(std::shared_ptr<HistoryRepository>(&history, [](HistoryRepository *) {}));
        locator.registerSingleton<EpisodeWatchRepository>(std::shared_ptr<EpisodeWatchRepository>(&episodes, [](EpisodeWatchRepository *) {}));
        locator.registerSingleton<HomeSnapshotRepository>(std::shared_ptr<HomeSnapshotRepository>(&snapshots, [](HomeSnapshotRepository *) {}));
        auto job = [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); };
        otherProfile = ::waitFor(db->write(std::move(job)));
    }

    // The id of a film of `profile`, with a poster of its own.
    qint64 addFilm(qint64 profile, const QString &name)
    {
        const qint64 source = addPlaylist();
        execute(QStringLiteral("UPDATE playlists SET profile_id = ? WHERE id = ?"), {profile, source});
        execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, \"group\", stream_url, poster_path) VALUES (?, ?, ?, 'Films', ?, ?)"),
                {profile, source, name, QStringLiteral("http://s/") + name, QStringLiteral("http://img.test/") + name + QStringLiteral(".jpg")});
        return count(QStringLiteral("SELECT id FROM movies WHERE name = ?"), {name});
    }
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
    qint64 otherProfile = 0;
};

} // namespace

TEST_F(HomeScreenModelTest, TheCardsDrawTheArtworkLearnedForTheirOwnProfileOnly)
{
    const qint64 heat = addFilm(profileId, QStringLiteral("Heat"));
    const qint64 dune = addFilm(otherProfile, QStringLiteral("Dune"));
    enter(profileId);
    HomeScreenModel model;
    model.setContainer(container.get());
    model.setClock(clock);
    model.attach();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posterOf(*model.popularMovies(), heat).isEmpty(); }, 5000));
    EXPECT_EQ(posterOf(*model.popularMovies(), heat), QStringLiteral("http://img.test/Heat.jpg"));

    const HomeCardArtwork learned{.posterPath = QStringLiteral("http://img.test/learned.jpg")};
    ASSERT_TRUE(rememberResolvedMovieArtwork(*container, profileId, heat, learned, std::nullopt));
    ASSERT_TRUE(rememberResolvedMovieArtwork(*container, profileId, dune, learned, std::nullopt));
    EXPECT_EQ(posterOf(*model.popularMovies(), heat), learned.posterPath) << "what was learned wins over the film's row";

    enter(otherProfile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posterOf(*model.popularMovies(), dune).isEmpty(); }, 5000));
    EXPECT_EQ(posterOf(*model.popularMovies(), dune), QStringLiteral("http://img.test/Dune.jpg"))
        << "the other profile's learned artwork is not drawn";
    EXPECT_FALSE(rememberResolvedMovieArtwork(*container, profileId, heat, learned, std::nullopt)) << "no home of the first profile is shown";
    ASSERT_TRUE(rememberResolvedMovieArtwork(*container, otherProfile, dune, HomeCardArtwork{.posterPath = QStringLiteral("http://img.test/kids.jpg")},
                                             std::nullopt));
    EXPECT_EQ(posterOf(*model.popularMovies(), dune), QStringLiteral("http://img.test/kids.jpg"));
}
