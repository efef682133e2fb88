// orvik-bench-search: a database of 200,000 live channels, 100,000 movies and 20,000 series; for 200
// realistic queries, the global search (from the query to the published results, ranking and merging
// included) beside a bare FTS5 MATCH of the same terms over the three full-text tables (the matching
// documents: row id, name and group, which is what any search must read to show a result), and the first
// merged live page (60 channels, smart grouping) beside a bare SELECT of the 60 rows it shows. Prints median and
// 95th percentile of each; the last line is "search_p95_ratio=X page_p95_ratio=Y".
// orvik-bench-search [FOLDER] keeps the database in FOLDER and reuses it when it is there already.
#include "search_catalog_generator.h"

#include "core/database/tables/channels_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/storage/in_memory_preferences_store.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/queries/catalog_search_terms.h"
#include "features/search/providers/search_notifier.h"

#include "in_memory_stores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kQueries = 200;
constexpr int kPageSize = 60;

// The debounce is the user's pause, not the search's work: it passes at once here.
class ImmediateClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QCoro::Task<> sleep(std::chrono::milliseconds) override { co_return; }
    std::unique_ptr<ClockTimer> startTimer(std::chrono::milliseconds, std::function<void()> onTimeout) override
    {
        return Clock::system().startTimer(std::chrono::milliseconds(0), std::move(onTimeout));
    }
};

class BenchEnvironment final : public SearchEnvironment {
public:
    explicit BenchEnvironment(qint64 profileId) : m_profileId(profileId) {}
    qint64 activeProfileId() const override { return m_profileId; }
    std::optional<QString> activeProfileBackendId() const override { return std::nullopt; }
    QSet<QString> hiddenLiveCategories() const override { return {}; }
    QSet<QString> hiddenMovieCategories() const override { return {}; }
    QSet<QString> hiddenSeriesCategories() const override { return {}; }
    bool smartGroupingEnabled() const override { return true; }
    bool canUsePublishedXtreamCatalog() const override { return false; }
    bool catalogV2VodEnabled() const override { return false; }
    bool isBackgroundLoading() const override { return false; }

private:
    qint64 m_profileId;
};

struct Figures {
    std::vector<double> ms;

    double percentile(double p) const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t index = std::min(sorted.size() - 1, size_t(p / 100.0 * double(sorted.size() - 1) + 0.5));
        return sorted[index];
    }
    double median() const { return percentile(50); }
    double p95() const { return percentile(95); }
};

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void waitUntil(const std::function<bool()> &condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

qint64 bareMatch(AppDatabase &db, const QString &query)
{
    const std::optional<QString> expression = CatalogSearchTerms::buildFtsMatchExpression(query);
    if (!expression)
        return 0;
    auto job = [expression](DbSession &s) {
        qint64 rows = 0;
        for (const char *table : {"channels_fts", "movies_fts", "series_fts"})
            rows += qint64(s.query(QStringLiteral("SELECT rowid, * FROM %1 WHERE %1 MATCH ?").arg(QLatin1String(table)), {*expression}).size());
        return rows;
    };
    return QCoro::waitFor(db.read(std::move(job)));
}

void print(const char *label, const Figures &figures)
{
    std::printf("%-34s median %8.2f ms   p95 %8.2f ms\n", label, figures.median(), figures.p95());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    InMemorySecureStore secureStore;
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    QCoro::waitFor(cipher->initialize(secureStore));
    AppDatabase db(AppDatabase::Options{.cipher = cipher, .documentsDirectory = folder});
    auto existing = [](DbSession &s) { return s.scalar(QStringLiteral("SELECT MIN(id) FROM profiles")); };
    const SqlValue stored = QCoro::waitFor(db.read(std::move(existing)));
    qint64 profileId = stored.isInteger() ? stored.integer() : 0;

    QElapsedTimer timer;
    timer.start();
    const SearchCatalogSize size;
    if (profileId == 0) {
        profileId = QCoro::waitFor(
            db.write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("bench"), QStringLiteral("Bench"))); }));
        generateSearchCatalog(db, profileId, size);
    }
    std::printf("catalogue: %d live, %d movies, %d series ready in %.1f s\n", size.live, size.movies, size.series, elapsedMs(timer) / 1000);

    InMemoryPreferencesStore preferences;
    HttpClient backend;
    PlaylistRepository repository(PlaylistRepository::Dependencies{.db = db,
                                                                   .backend = backend,
                                                                   .providerTransport = std::make_shared<HttpTransport>(),
                                                                   .preferences = preferences});
    ImmediateClock clock;
    BenchEnvironment environment(profileId);
    SearchNotifier search(SearchNotifier::Services{repository, repository.seriesRepository(), {}, environment, clock});

    const AggregatedLiveRequest firstPage{.limit = kPageSize, .mergeChannelVersions = true, .profileId = profileId,
                                          .sort = ChannelSortOption::alphabetical};
    timer.restart();
    const QList<AggregatedChannel> shown = QCoro::waitFor(repository.getAggregatedLiveChannelsPaginated(firstPage));
    std::printf("first merged page, cold (merges the whole live scope once): %.1f ms, %lld rows\n", elapsedMs(timer),
                qint64(shown.size()));
    // The bare SELECT reads the very rows the page shows.
    SqlParams shownIds;
    QStringList marks;
    for (const AggregatedChannel &entry : shown) {
        shownIds.push_back(entry.firstChannelId);
        marks.append(QStringLiteral("?"));
    }
    const QString bareClause = QStringLiteral("WHERE id IN (%1)").arg(marks.join(QStringLiteral(", ")));

    const QStringList queries = realisticSearchQueries(kQueries);
    for (const QString &query : realisticSearchQueries(int(queries.size()) / 3)) {
        search.updateQuery(query);
        waitUntil([&] { return !search.state().isLoading; });
    }

    Figures searchTimes;
    Figures matchTimes;
    Figures pageTimes;
    Figures selectTimes;
    qint64 results = 0;
    for (const QString &query : queries) {
        search.updateQuery(QStringLiteral("   "));
        timer.restart();
        search.updateQuery(query);
        waitUntil([&] { return !search.state().isLoading && search.state().query == query.trimmed(); });
        searchTimes.ms.push_back(elapsedMs(timer));
        results += search.state().results ? search.state().results->totalCount() : 0;

        timer.restart();
        bareMatch(db, query);
        matchTimes.ms.push_back(elapsedMs(timer));

        // The match above leaves the page cache holding full-text pages: whichever read comes next loads
        // the 60 rows from the file again. Each side goes first on every other query.
        const auto page = [&] {
            timer.restart();
            QCoro::waitFor(repository.getAggregatedLiveChannelsPaginated(firstPage));
            pageTimes.ms.push_back(elapsedMs(timer));
        };
        const auto select = [&] {
            timer.restart();
            auto bare = [&bareClause, &shownIds](DbSession &s) { return s.select<ChannelsTable>(bareClause, shownIds); };
            QCoro::waitFor(db.read(std::move(bare)));
            selectTimes.ms.push_back(elapsedMs(timer));
        };
        if (pageTimes.ms.size() % 2 == 0) {
            page();
            select();
        } else {
            select();
            page();
        }
    }
    std::printf("%d queries, %lld results in all\n", kQueries, results);
    print("global search", searchTimes);
    print("bare FTS5 MATCH of the same terms", matchTimes);
    print("first merged live page (60)", pageTimes);
    print("bare SELECT of the same 60 rows", selectTimes);
    QCoro::waitFor(db.close());
    std::printf("search_p95_ratio=%.2f page_p95_ratio=%.2f\n", searchTimes.p95() / matchTimes.p95(), pageTimes.p95() / selectTimes.p95());
    return 0;
}
