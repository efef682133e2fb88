// The home's rail cards over a real database, with the real home data, profile and resolved artwork
// holders they follow.
#include "features/home/presentation/home_screen_model_fixture.h"

TEST_F(HomeScreenModelTest, TheCardsDrawTheArtworkLearnedForTheirOwnProfileOnly)
{
    const qint64 heat = addFilm(profileId, QStringLiteral("Heat"));
    // Dune belongs to the second profile, so it can show whether artwork stored under the first
    // one leaks across.
    const qint64 dune = addFilm(otherProfile, QStringLiteral("Dune"));
    enter(profileId);
    HomeScreenModel model;
    model.setContainer(container.get());
    model.setClock(clock);
    model.attach();
    // The rail fills while the event loop runs, so the test polls for up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posterOf(*model.popularMovies(), heat).isEmpty(); }, 5000));
    EXPECT_EQ(posterOf(*model.popularMovies(), heat), QStringLiteral("http://img.test/Heat.jpg"));

    const HomeCardArtwork learned{.posterPath = QStringLiteral("http://img.test/learned.jpg")};
    ASSERT_TRUE(rememberResolvedMovieArtwork(*container, profileId, heat, learned, std::nullopt));
    // Accepted although Dune is the other profile's film: the entry is filed under the first
    // profile, which the check after the switch relies on.
    ASSERT_TRUE(rememberResolvedMovieArtwork(*container, profileId, dune, learned, std::nullopt));
    // Read without waiting, so the card must already reflect the learned poster when the call
    // returns.
    EXPECT_EQ(posterOf(*model.popularMovies(), heat), learned.posterPath) << "what was learned wins over the film's row";

    enter(otherProfile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posterOf(*model.popularMovies(), dune).isEmpty(); }, 5000));
    // The poster is still the row's own, Dune.jpg, not learned.jpg.
    EXPECT_EQ(posterOf(*model.popularMovies(), dune), QStringLiteral("http://img.test/Dune.jpg"))
        << "the other profile's learned artwork is not drawn";
    EXPECT_FALSE(rememberResolvedMovieArtwork(*container, profileId, heat, learned, std::nullopt)) << "no home of the first profile is shown";
    ASSERT_TRUE(rememberResolvedMovieArtwork(*container, otherProfile, dune, HomeCardArtwork{.posterPath = QStringLiteral("http://img.test/kids.jpg")},
                                             std::nullopt));
    // Stored under the profile now shown, kids.jpg replaces Dune.jpg at once.
    EXPECT_EQ(posterOf(*model.popularMovies(), dune), QStringLiteral("http://img.test/kids.jpg"));
}
