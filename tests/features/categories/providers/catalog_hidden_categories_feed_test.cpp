// What the catalogue client is told of the active profile's hidden movie and series categories.
#include "features/categories/providers/catalog_hidden_categories_feed.h"

#include "features/categories/providers/registered_stores_fixture.h"

namespace {

// Records what the feed publishes, so the test can follow a profile's hidden names from the
// repository to the catalogue client. The names are stored first, then the feed is started, a
// profile is entered and one category is toggled. Each step is judged by the latest publication.
class RecordingSink final : public CatalogHiddenCategoriesSink {
public:
    struct Publication {
        // Empty until a profile is entered; afterwards it holds the backend's id, not the local
        // one.
        std::optional<QString> profile;
        QSet<QString> movies;
        QSet<QString> series;
    };
    void publish(const std::optional<QString> &backendProfileId, const QSet<QString> &movies, const QSet<QString> &series) override
    {
        published.push_back({backendProfileId, movies, series});
    }
    std::vector<Publication> published;
};

} // namespace

TEST_F(RegisteredStoresTest, TheCatalogueClientHearsTheActiveProfilesHiddenMovieAndSeriesNames)
{
    RecordingSink sink;
    // The sink lives on the stack, so the deleter does nothing: the locator must not destroy it.
    // It is registered before the feed starts.
    serviceLocator().registerSingleton<CatalogHiddenCategoriesSink>(std::shared_ptr<CatalogHiddenCategoriesSink>(&sink, [](CatalogHiddenCategoriesSink *) {}));
    ::waitFor(hidden->hideCategory(QStringLiteral("Horror"), HiddenCategoriesRepository::kMovies, profileId));
    ::waitFor(hidden->hideCategory(QStringLiteral("Kids"), HiddenCategoriesRepository::kSeries, profileId));
    ::waitFor(hidden->hideCategory(QStringLiteral("News"), HiddenCategoriesRepository::kLiveTv, profileId));

    ProviderSubscription<CatalogHiddenCategoriesFeed> feed = container->listen(catalogStoredHiddenCategoriesFeedProvider);
    ASSERT_FALSE(sink.published.empty());
    EXPECT_FALSE(sink.published.back().profile);
    EXPECT_TRUE(sink.published.back().movies.isEmpty());

    enter(profileId);
    // Waits for the latest publication to match, as earlier ones may hold partial sets. Comparing
    // whole sets also proves that the live TV name News is not passed on.
    const auto published = [&](const QSet<QString> &movies) {
        return QTest::qWaitFor([&] {
            const RecordingSink::Publication &last = sink.published.back();
            return last.profile == QStringLiteral("bp-1") && last.movies == movies && last.series == QSet<QString>{QStringLiteral("Kids")};
        }, 20000);
    };
    EXPECT_TRUE(published({QStringLiteral("Horror")}));

    ::waitFor(container->read(hiddenMoviesCategoriesProvider)->notifier()->toggleCategory(QStringLiteral("Drama")));
    EXPECT_TRUE(published({QStringLiteral("Horror"), QStringLiteral("Drama")}));
}
