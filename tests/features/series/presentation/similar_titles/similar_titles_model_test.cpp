// The similar titles of a film or series page over a real database and the TMDB stand-in: the
// profile's recommended titles, without the page's own title or a hidden category.
#include "features/series/presentation/similar_titles/similar_titles_model.h"

#include "core/database/app_database.h"
#include "core/utils/string_cleaner.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/categories/providers/registered_stores_fixture.h"
#include "features/tmdb/data/tmdb_enriched_metadata.h"
#include "features/tmdb/data/tmdb_popularity.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

class SimilarTitlesModelTest : public WithTmdbStandIn<RegisteredStoresTest> {
protected:
    SimilarTitlesModelTest()
    {
        // All three registrations use a deleter that does nothing: the fixture owns these objects,
        // and the locator must not free them.
        serviceLocator().registerSingleton<TmdbPopularity>(std::shared_ptr<TmdbPopularity>(&popularity, [](TmdbPopularity *) {}));
        serviceLocator().registerSingleton<AppDatabase>(std::shared_ptr<AppDatabase>(db.get(), [](AppDatabase *) {}));
        serviceLocator().registerSingleton<TmdbEnrichedMetadata>(std::shared_ptr<TmdbEnrichedMetadata>(&enriched, [](TmdbEnrichedMetadata *) {}));
        playlist = addPlaylist();
    }
    // Returns the id of the new row, read as the highest one in the table, so nothing else may add
    // films between the two statements. The stream address is made from the name and thus differs
    // between films of different names.
    qint64 addFilm(const QString &name, const QString &tmdbId, const QString &group = QStringLiteral("Cinema"))
    {
        execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, \"group\", stream_url, tmdb_id) VALUES (?, ?, ?, ?, ?, ?)"),
                {profileId, playlist, name, group, QStringLiteral("http://vod.test/") + name, tmdbId});
        return count(QStringLiteral("SELECT MAX(id) FROM movies"));
    }
    // Sets no poster and no plot, which is what makes the series test depend on the TMDB record.
    qint64 addSeries(const QString &name, const QString &tmdbId)
    {
        execute(QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, group_title, tmdb_id) VALUES (?, ?, ?, ?, ?)"),
                {profileId, playlist, name, QStringLiteral("Séries"), tmdbId});
        return count(QStringLiteral("SELECT MAX(id) FROM series"));
    }
    // Sets all properties before componentComplete(), the order in which QML builds an element.
    // The wait ends at any status but Loading, and the model is returned even after a timeout, so
    // a test that needs Loaded checks it itself.
    std::unique_ptr<SimilarTitlesModel> open(const QString &kind, qint64 ownId, const QString &tmdbId)
    {
        auto model = std::make_unique<SimilarTitlesModel>();
        model->setContainer(container.get());
        model->setKind(kind);
        // The id travels as a double, the number type of QML, which holds whole numbers exactly up
        // to 2^53.
        model->setOwnId(double(ownId));
        model->setTmdbId(tmdbId);
        model->componentComplete();
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->status() != SimilarTitlesModel::Loading; }, 10000));
        return model;
    }
    // Asks the model anew at each call, so a test can compare the titles before and after a
    // setting changes on the same open page.
    static QStringList titles(const SimilarTitlesModel &model)
    {
        QStringList shown;
        for (const QVariant &card : model.titles())
            shown << card.toMap().value(QStringLiteral("title")).toString();
        return shown;
    }

    // The order of these members matters: the repository is built from the service, and the two
    // lookups below from the repository.
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    TmdbPopularity popularity{repository};
    TmdbEnrichedMetadata enriched{repository};
    qint64 playlist = 0;
};

} // namespace

TEST_F(SimilarTitlesModelTest, ShowsTheRecommendedFilmsButNotItselfNorAHiddenCategory)
{
    const qint64 own = addFilm(QStringLiteral("The Test Pattern"), QStringLiteral("900001"));
    // Another row of the page's own title is recommended too, being another version of it: not shown.
    addFilm(QStringLiteral("The Test Pattern FHD"), QStringLiteral("900001"));
    const qint64 related = addFilm(QStringLiteral("Colour Bars Forever"), QStringLiteral("900002"));
    enter(profileId);

    const auto page = open(QStringLiteral("movie"), own, QStringLiteral("900001"));
    ASSERT_EQ(page->status(), SimilarTitlesModel::Loaded);
    EXPECT_EQ(titles(*page), QStringList{QStringLiteral("Colour Bars Forever")});
    // On an empty list value(0) gives an empty map, so a missing card fails the comparisons below
    // instead of crashing.
    const QVariantMap card = page->titles().value(0).toMap();
    EXPECT_EQ(card.value(QStringLiteral("id")).toLongLong(), related);
    EXPECT_EQ(card.value(QStringLiteral("subtitle")).toString(), QStringLiteral("Cinema"));

    ::waitFor(container->read(hiddenMoviesCategoriesProvider)->notifier()->toggleCategory(QStringLiteral("Cinema")));
    // The page is still the one opened above and is read without waiting: its only card is in
    // Cinema, so it goes as soon as the category is hidden.
    EXPECT_TRUE(titles(*page).isEmpty());
}

TEST_F(SimilarTitlesModelTest, AFilmCardShowsItsTmdbTitleOnlyWhileTmdbIsOn)
{
    const qint64 own = addFilm(QStringLiteral("The Test Pattern"), QStringLiteral("900001"));
    // The prefix, year and quality mark make the playlist's name differ from the TMDB title set
    // below, so the card tells which of the two it took.
    const qint64 related = addFilm(QStringLiteral("FR| Colour Bars Forever (2020) FHD"), QStringLiteral("900002"));
    execute(QStringLiteral("UPDATE movies SET tmdb_title = 'Colour Bars' WHERE id = ?"), {related});
    enter(profileId);

    const auto page = open(QStringLiteral("movie"), own, QStringLiteral("900001"));
    ASSERT_EQ(page->status(), SimilarTitlesModel::Loaded);
    EXPECT_EQ(titles(*page), QStringList{QStringLiteral("Colour Bars")});
    // Switched off while the page is open: the next titles() has to follow the setting without a
    // reload.
    preferences.setBool(QStringLiteral("tmdb_enabled"), false);
    // The expected title comes from StringCleaner itself, so this checks that the cleaned name is
    // used, not how the cleaning works.
    EXPECT_EQ(titles(*page), QStringList{StringCleaner::resolveTitle(QStringLiteral("Cinema"), QStringLiteral("FR| Colour Bars Forever (2020) FHD"))});
    // Were the cleaned name equal to the TMDB title, the check above would pass with either
    // source; this rules that out.
    EXPECT_NE(titles(*page), QStringList{QStringLiteral("Colour Bars")});
}

TEST_F(SimilarTitlesModelTest, NothingWithoutANumericTmdbIdOrWithoutLocalMatches)
{
    const qint64 own = addFilm(QStringLiteral("The Test Pattern"), QStringLiteral("900001"));
    enter(profileId);
    struct Case {
        QString kind;
        QString tmdbId;
    };
    // In turn: no id, an id with letters, a numeric id whose only film here is the page's own, and
    // a series id while the table has no series. Each has to end as Loaded and empty, not as an
    // error or an endless Loading.
    for (const Case &c : {Case{QStringLiteral("movie"), QString()}, Case{QStringLiteral("movie"), QStringLiteral("tt0133093")},
                          Case{QStringLiteral("movie"), QStringLiteral("900001")}, Case{QStringLiteral("series"), QStringLiteral("900101")}}) {
        SCOPED_TRACE((c.kind + QLatin1Char(' ') + c.tmdbId).toStdString());
        const auto page = open(c.kind, own, c.tmdbId);
        EXPECT_EQ(page->status(), SimilarTitlesModel::Loaded);
        EXPECT_TRUE(page->titles().isEmpty());
    }
}

TEST_F(SimilarTitlesModelTest, ASeriesCardShowsTheTitleAndPosterOfItsTmdbRecord)
{
    const qint64 own = addSeries(QStringLiteral("Signal Tones"), QStringLiteral("900101"));
    const QJsonObject liked = ::waitFor(service.getTvRecommendations(900101)).value(0);
    const QString likedId = QString::number(liked.value(QStringLiteral("id")).toInteger());
    // The row has neither a poster nor a plot: its record is asked of TMDB.
    const qint64 related = addSeries(QStringLiteral("FR| ") + liked.value(QStringLiteral("name")).toString() + QStringLiteral(" VOSTFR"), likedId);
    enter(profileId);

    const auto page = open(QStringLiteral("series"), own, QStringLiteral("900101"));
    // arg() binds to the path alone, before the base address is put in front. For an id of 5 the
    // path would be /w500/tv-5-poster.png.
    const QString poster = TmdbEndpoints::fromBuild().imageBaseUrl + QStringLiteral("/w500/tv-%1-poster.png").arg(likedId);
    // open() waits for Loaded only, and the poster may come later with the TMDB record, hence a
    // second wait for the card itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->titles().value(0).toMap().value(QStringLiteral("imageUrl")) == poster; }, 30000))
        << QJsonDocument::fromVariant(page->titles()).toJson().toStdString();
    const QVariantMap card = page->titles().value(0).toMap();
    EXPECT_EQ(card.value(QStringLiteral("id")).toLongLong(), related);
    // The title is the record's name, without the FR prefix and the VOSTFR suffix the row was
    // given.
    EXPECT_EQ(card.value(QStringLiteral("title")).toString(), liked.value(QStringLiteral("name")).toString());
}
