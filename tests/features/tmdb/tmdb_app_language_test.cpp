/*
 * Checks that TMDB details and plots follow the app's language when it changes while the program
 * runs. A change goes from the language notifier through the shared preferences to the service,
 * which names the language of its next requests. The tests read overview texts, whose opening
 * words differ by language, and count requests to tell a kept answer from a fetched one. The
 * second test follows the text into the film's database row.
 */
#include "features/tmdb/data/tmdb_app_language.h"

#include "core/l10n/app_language_notifier.h"
#include "core/storage/in_memory_preferences_store.h"
#include "features/history/history_catalog_fixture.h"
#include "features/tmdb/data/tmdb_enriched_metadata.h"
#include "features/tmdb/tmdb_stand_in.h"

namespace {

class TmdbAppLanguageTest : public WithTmdbStandIn<HistoryCatalogTest> {
protected:
    TmdbAppLanguageTest()
    {
        language.setLanguage(AppLanguage::fr);
        // From here the service takes its language from the preferences, so the tests change only
        // the notifier and do not touch the service.
        service.followLanguage(tmdbAppLanguage(preferences));
    }
    // Gives an empty text when there are no details, which then fails the startsWith checks
    // instead of crashing the test.
    QString overviewOf(qint64 tmdbId)
    {
        const std::optional<QJsonObject> details = ::waitFor(repository.getMovieDetailsCached(tmdbId, false, QStringLiteral("test")));
        return details ? details->value(QStringLiteral("overview")).toString() : QString();
    }
    int requests() { return service.stats().requestCount(); }

    // The notifier and the service's language source share this store, so it has to be constructed
    // before the notifier.
    InMemoryPreferencesStore preferences;
    AppLanguageNotifier language{preferences};
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
};

} // namespace

TEST_F(TmdbAppLanguageTest, DetailsFetchedAfterALanguageChangeComeInTheNewLanguage)
{
    EXPECT_TRUE(overviewOf(900001).startsWith(QStringLiteral("Résumé de")));
    EXPECT_EQ(requests(), 1);

    language.setLanguage(AppLanguage::en);
    EXPECT_EQ(service.language(), QStringLiteral("en-US"));
    EXPECT_TRUE(overviewOf(900001).startsWith(QStringLiteral("Overview of"))) << "the French details are not served for English";
    EXPECT_EQ(requests(), 2);

    // Going back to French needs no third request, because the English answer did not replace the
    // French one.
    language.setLanguage(AppLanguage::fr);
    EXPECT_TRUE(overviewOf(900001).startsWith(QStringLiteral("Résumé de")));
    EXPECT_EQ(requests(), 2) << "the French details are still kept";
}

TEST_F(TmdbAppLanguageTest, APlotFetchedAfterTheChangeGoesToTheNewLanguagesColumn)
{
    const qint64 film = addMovie(QStringLiteral("The Test Pattern"), QStringLiteral("http://vod.test/1.mkv"), QStringLiteral("900001"));
    TmdbEnrichedMetadata enriched(repository);
    // The first call runs in French and fills overview_fr. The second must not be satisfied by
    // that stored plot, or the English text would be missing.
    ASSERT_TRUE(::waitFor(enriched.getEnrichedMetadataForMovie(film)));
    language.setLanguage(AppLanguage::en);
    const std::optional<TmdbMetadata> english = ::waitFor(enriched.getEnrichedMetadataForMovie(film));
    ASSERT_TRUE(english);
    EXPECT_TRUE(english->overview.startsWith(QStringLiteral("Overview of")));
    // Reading both columns from one row shows that the English write left the French plot in
    // place.
    const SqlRow row = rows(QStringLiteral("SELECT overview_fr, overview_en FROM movies WHERE id = ?"), {film}).front();
    EXPECT_TRUE(row.value(u"overview_fr").text().startsWith(QStringLiteral("Résumé de")));
    EXPECT_EQ(row.value(u"overview_en").text(), english->overview);
}
