#include "features/tmdb/data/tmdb_service.h"

#include "core/config/api_config.h"
#include "core/network/http_error.h"
#include "features/tmdb/data/tmdb_not_found.h"
#include "features/tmdb/tmdb_stand_in.h"
#include "shared/utils/image_address_rules.h"
#include "support/task_wait.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

class TmdbServiceTest : public WithTmdbStandIn<::testing::Test> {
protected:
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
};

TEST_F(TmdbServiceTest, SearchesAndReadsDetailsInTheLanguageItIsSet)
{
    const QJsonObject found = ::waitFor(service.searchMovie(QStringLiteral("The Test Pattern"), 2021));
    const QJsonArray results = found.value(QStringLiteral("results")).toArray();
    ASSERT_EQ(results.size(), 1);
    const qint64 id = results.at(0).toObject().value(QStringLiteral("id")).toInteger();

    // No language has been set yet, so this shows that French is the default. The false leaves the
    // credits out of the answer.
    const QJsonObject french = ::waitFor(service.getMovieDetails(id, false));
    EXPECT_TRUE(french.value(QStringLiteral("overview")).toString().startsWith(QStringLiteral("Résumé")));
    EXPECT_FALSE(french.contains(QStringLiteral("credits")));

    service.setLanguage(QStringLiteral("en-US"));
    const QJsonObject english = ::waitFor(service.getMovieDetails(id, true));
    EXPECT_TRUE(english.value(QStringLiteral("overview")).toString().startsWith(QStringLiteral("Overview")));
    EXPECT_EQ(english.value(QStringLiteral("credits")).toObject().value(QStringLiteral("cast")).toArray().size(), 12);
    EXPECT_FALSE(english.value(QStringLiteral("images")).toObject().value(QStringLiteral("logos")).toArray().isEmpty());
}

TEST_F(TmdbServiceTest, AnyTitleHasAStableFakeAndAMissIsAMiss)
{
    // Returns the id of the first result, or 0 when there is none, so 0 stands for a miss in the
    // checks below.
    const auto firstId = [&](const QString &query) {
        const QJsonArray results = ::waitFor(service.searchTv(query)).value(QStringLiteral("results")).toArray();
        return results.isEmpty() ? 0 : results.at(0).toObject().value(QStringLiteral("id")).toInteger();
    };
    const qint64 id = firstId(QStringLiteral("Les Revenants"));
    EXPECT_GT(id, 0);
    // The second search must give the same id, since the calls below look the series up by it.
    EXPECT_EQ(firstId(QStringLiteral("Les Revenants")), id);
    EXPECT_EQ(firstId(QStringLiteral("Unmatched Title")), 0);

    const QJsonObject series = ::waitFor(service.getTvDetails(id, false));
    EXPECT_EQ(series.value(QStringLiteral("name")).toString(), QStringLiteral("Les Revenants"));
    EXPECT_FALSE(::waitFor(service.getTvSeasonDetails(id, 1)).value(QStringLiteral("episodes")).toArray().isEmpty());
    // A season that does not exist gives an empty object, whereas an unknown film or series id
    // throws TmdbNotFoundException.
    EXPECT_TRUE(::waitFor(service.getTvSeasonDetails(id, 40)).isEmpty());
    EXPECT_THROW(::waitFor(service.getMovieDetails(42, false)), TmdbNotFoundException);
    EXPECT_THROW(::waitFor(service.getTvDetails(42, true)), TmdbNotFoundException);
}

TEST_F(TmdbServiceTest, ListsReadTheirResultsAndAreEmptyWhenTheRequestFails)
{
    EXPECT_EQ(::waitFor(service.getPopularMovies(1)).size(), 20);
    EXPECT_FALSE(::waitFor(service.getTvRecommendations(900101)).isEmpty());

    // No server is expected at this port. The two list calls hide the failure behind an empty
    // result, but the statistics still count it, so the error count of 3 includes them along with
    // the search that throws.
    TmdbService unreachable(std::make_shared<HttpTransport>(),
                            {QStringLiteral("http://127.0.0.1:9/tmdb/3"), QStringLiteral("http://127.0.0.1:9/tmdb/img/t/p"), QStringLiteral("k")});
    EXPECT_TRUE(::waitFor(unreachable.getPopularMovies(1)).isEmpty());
    EXPECT_TRUE(::waitFor(unreachable.getMovieRecommendations(900001)).isEmpty());
    EXPECT_THROW(::waitFor(unreachable.searchMulti(QStringLiteral("Heat"))), HttpError);
    EXPECT_EQ(unreachable.stats().errorCount(), 3);
}

TEST_F(TmdbServiceTest, AWrongKeyIsRefusedAsAnHttpFailure)
{
    TmdbEndpoints wrongEndpoints = standInEndpoints(backend());
    wrongEndpoints.apiKey = QStringLiteral("ffffffffffffffffffffffffffffffff");
    TmdbService wrongKey(std::make_shared<HttpTransport>(), wrongEndpoints);
    // Caught by hand instead of with EXPECT_THROW, because both the status and the message have to
    // be looked at.
    try {
        ::waitFor(wrongKey.searchMovie(QStringLiteral("Heat")));
        FAIL() << "a wrong key was accepted";
    } catch (const HttpError &error) {
        EXPECT_EQ(error.statusCode(), 401);
        // The request carries the key, and an error text may end up in a log, so even the first
        // eight characters of the key must not appear in it.
        EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QStringLiteral("ffffffff")));
    }
}

TEST(TmdbServiceRateLimit, AskedTooFastTheStandInSlowsTheClientDownAndEverySearchArrives)
{
    DevBackendProcess slowServer({QStringLiteral("--tmdb-rate"), QStringLiteral("3")});
    TmdbService service(std::make_shared<HttpTransport>(), standInEndpoints(slowServer));
    std::vector<QCoro::Task<QJsonObject>> searches;
    // All eight searches are started before one is awaited, so they press on the server together;
    // awaiting each in turn would slow the client down by itself.
    for (int i = 0; i < 8; ++i)
        searches.push_back(service.searchMovie(QStringLiteral("Film %1").arg(i)));
    for (auto &search : searches)
        EXPECT_EQ(::waitFor(std::move(search)).value(QStringLiteral("results")).toArray().size(), 1);
    // Counts finished searches: eight successes and no error, so a refusal that a repeat makes
    // good must not be recorded as a failure.
    EXPECT_EQ(service.stats().okCount(), 8);
    EXPECT_EQ(service.stats().errorCount(), 0);
}

TEST(TmdbServiceStatic, ImageAddressesAreBuiltAndUpgradedOnlyForTmdbImages)
{
    const QString base = TmdbEndpoints::fromBuild().imageBaseUrl;
    EXPECT_EQ(TmdbService::getPosterUrl(QStringLiteral("/a.jpg")), base + QStringLiteral("/w500/a.jpg"));
    EXPECT_EQ(TmdbService::getBackdropUrl(QStringLiteral("/a.jpg")), base + QStringLiteral("/w780/a.jpg"));
    EXPECT_EQ(TmdbService::getImageUrl(QStringLiteral("/c.jpg"), QStringLiteral("w185")), base + QStringLiteral("/w185/c.jpg"));
    // A missing path gives an empty address and not the bare image base, which would look like a
    // real picture address.
    EXPECT_EQ(TmdbService::getPosterUrl(std::nullopt), QString());
    EXPECT_EQ(TmdbService::getLogoUrl(QString()), QString());

    // Only the size part of a TMDB image address is exchanged, w500 for w1280. The provider's
    // address has the same path but another host and stays as it is, and so do an address without
    // size and file name and an empty one.
    const struct {
        QString url;
        QString expected;
    } upgrades[] = {
        {base + QStringLiteral("/w500/abc.png"), base + QStringLiteral("/w1280/abc.png")},
        {QStringLiteral("https://image.tmdb.org/t/p/w500/abc.jpg"), QStringLiteral("https://image.tmdb.org/t/p/w1280/abc.jpg")},
        {QStringLiteral("http://provider.test/t/p/w500/abc.jpg"), QStringLiteral("http://provider.test/t/p/w500/abc.jpg")},
        {QStringLiteral("https://image.tmdb.org/t/p"), QStringLiteral("https://image.tmdb.org/t/p")},
        {QString(), QString()},
    };
    for (const auto &upgrade : upgrades)
        EXPECT_EQ(upgradeResolvedImageUrl(upgrade.url, QStringLiteral("w1280")), upgrade.expected) << upgrade.url.toStdString();
    EXPECT_FALSE(needsTmdbImageBackfill(TmdbService::getPosterUrl(QStringLiteral("/a.png"))));
}

TEST(TmdbServiceStatic, ImagesFollowTheAddressesATestSetsUntilTheyAreRestored)
{
    // The addresses are static and shared by the whole process, so the current ones are kept to be
    // put back at the end.
    const QString apiBase = ApiConfig::tmdbApiBaseUrl();
    const QString imageBase = ApiConfig::tmdbImageBaseUrl();
    const QString setImageBase = QStringLiteral("http://127.0.0.1:9/tmdb/img/t/p");
    ApiConfig::overrideTmdbForTesting(QStringLiteral("http://127.0.0.1:9/tmdb/3"), setImageBase);
    const QString poster = TmdbService::getPosterUrl(QStringLiteral("/a.png"));
    // The checks between setting and restoring are EXPECT and not ASSERT: a failed ASSERT would
    // leave the test before the restore, and later tests would build their images from the wrong
    // address.
    EXPECT_EQ(poster, setImageBase + QStringLiteral("/w500/a.png"));
    EXPECT_FALSE(needsTmdbImageBackfill(poster)) << "a poster of the set image service is TMDB artwork";
    ApiConfig::overrideTmdbForTesting(apiBase, imageBase);
    // The poster text has not changed, only the configured address: once the old base is back, the
    // same picture no longer counts as TMDB artwork.
    EXPECT_TRUE(needsTmdbImageBackfill(poster));
    EXPECT_EQ(TmdbService::getPosterUrl(QStringLiteral("/a.png")), imageBase + QStringLiteral("/w500/a.png"));
}

TEST(TmdbServiceStatic, TheImageLanguageListLeadsWithTheMetadataLanguage)
{
    TmdbService service(std::make_shared<HttpTransport>());
    // The language code is trimmed, cut at the hyphen or underscore and lower-cased, so " pt_BR "
    // gives "pt". English follows as the fallback and is not listed twice, and an empty setting
    // leaves English alone. The closing "null" asks TMDB for images that have no language.
    const struct {
        const char *language;
        const char *expected;
    } cases[] = {{"fr-FR", "fr,en,null"}, {"en-US", "en,null"}, {"", "en,null"}, {" pt_BR ", "pt,en,null"}, {"EN", "en,null"}};
    for (const auto &c : cases) {
        service.setLanguage(QString::fromUtf8(c.language));
        EXPECT_EQ(service.includeImageLanguageParam(), QString::fromUtf8(c.expected)) << c.language;
    }
}

} // namespace
