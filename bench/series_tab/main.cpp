// orvik-bench-series-tab: a source of 100,000 series in 60 categories, seven in ten with a TMDB id that a
// few rows share (some written with blanks around it); times, three runs each, what the series tab asks
// of the database: the count along the category order (one count per category), the first page along
// that order, the first page of one category by name, and the count of all series with a category
// hidden. Each run follows a write to the series, so that no count is served from its memo.
// orvik-bench-series-tab --without-category-index drops the index of profile, category and TMDB id first,
// to compare.
#include "core/database/tables/profiles_table.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/storage/in_memory_preferences_store.h"
#include "features/playlist/data/playlist_repository.h"

#include "in_memory_stores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kSeries = 100000;
constexpr int kCategories = 60;
constexpr int kRuns = 3;

QString category(int index)
{
    return QStringLiteral("Category %1").arg(index, 2, 10, QLatin1Char('0'));
}

qint64 addSeries(AppDatabase &db)
{
    auto job = [](DbSession &s) {
        const qint64 profile = s.insert(ProfilesCompanion::insert(QStringLiteral("bench"), QStringLiteral("Bench")));
        s.execute(QStringLiteral("INSERT INTO playlists (profile_id, name, url, type) VALUES (?, 'Bench', 'http://provider.test/list.m3u', 'M3U')"),
                  {profile});
        const qint64 playlist = s.scalar(QStringLiteral("SELECT MAX(id) FROM playlists")).integer();
        const QString insert = QStringLiteral("INSERT INTO series (profile_id, playlist_id, name, group_title, tmdb_id, rating) VALUES (?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < kSeries; ++i) {
            SqlValue tmdbId;
            if (i % 10 < 7)
                tmdbId = SqlValue(i % 97 == 0 ? QStringLiteral(" %1 ").arg(i % 63000) : QString::number(i % 63000));
            s.execute(insert, {profile, playlist, QStringLiteral("Series %1").arg((i * 7919) % kSeries, 6, 10, QLatin1Char('0')),
                               category(i % kCategories), tmdbId, double(i % 100) / 10.0});
        }
        return profile;
    };
    return QCoro::waitFor(db.write(std::move(job)));
}

void time(AppDatabase &db, const char *label, const std::function<qint64()> &step)
{
    std::printf("%-44s", label);
    qint64 result = 0;
    for (int run = 0; run < kRuns; ++run) {
        QCoro::waitFor(db.write([](DbSession &s) { s.execute(QStringLiteral("UPDATE series SET rating = rating WHERE id = 1")); }));
        QElapsedTimer timer;
        timer.start();
        result = step();
        std::printf(" %8.2f ms", double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("   (%lld)\n", static_cast<long long>(result));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool withoutIndex = app.arguments().contains(QStringLiteral("--without-category-index"));
    QTemporaryDir folder;
    InMemorySecureStore secureStore;
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    QCoro::waitFor(cipher->initialize(secureStore));
    AppDatabase db(AppDatabase::Options{.cipher = cipher, .documentsDirectory = folder.path()});
    const qint64 profileId = addSeries(db);
    if (withoutIndex)
        QCoro::waitFor(db.write([](DbSession &s) { s.execute(QStringLiteral("DROP INDEX idx_series_profile_group_tmdb_id")); }));
    std::printf("%d series in %d categories%s\n", kSeries, kCategories, withoutIndex ? ", without the category index" : "");

    InMemoryPreferencesStore preferences;
    HttpClient backend;
    PlaylistRepository repository(PlaylistRepository::Dependencies{
        .db = db, .backend = backend, .providerTransport = std::make_shared<HttpTransport>(), .preferences = preferences});
    const QStringList order = QCoro::waitFor(repository.getSeriesGroups(profileId));
    const QSet<QString> hidden{category(kCategories - 1)};
    const TitleListRequest alongOrder{.excludedGroups = hidden, .profileId = profileId, .sort = ChannelSortOption::original, .orderedGroups = order};

    time(db, "count along the category order", [&] { return QCoro::waitFor(repository.getSeriesItemsCount(alongOrder)); });
    time(db, "first page along the category order", [&] { return qint64(QCoro::waitFor(repository.getSeriesPaginated(alongOrder)).size()); });
    const TitleListRequest oneCategory{.excludedGroups = hidden, .profileId = profileId, .sort = ChannelSortOption::alphabetical, .group = category(7)};
    time(db, "first page of a category, by name", [&] { return qint64(QCoro::waitFor(repository.getSeriesPaginated(oneCategory)).size()); });
    time(db, "count of all series, a category hidden",
         [&] { return QCoro::waitFor(repository.getSeriesCount(hidden, QString(), profileId, QString())); });
    QCoro::waitFor(repository.drainBackgroundWork());
    QCoro::waitFor(db.close());
    return 0;
}
