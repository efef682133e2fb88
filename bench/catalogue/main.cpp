// Mirrors 20 000 catalogue films into the local tables, a page of 500 per batch as the movies grid
// asks for them, then mirrors one unchanged page again and counts the rows that wrote.
#include "core/database/app_database.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/security/playlist_credential_cipher.h"
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

#include "in_memory_stores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Runs the mirror against a throwaway database that holds one profile and one source, whose
// backend ids are the ones the generated films carry. The films are a pure function of their
// index, so asking for the same page twice gives equal items, which the second pass relies on. The
// process ends with 0 only when no film reported an error and the repeated page changed no row.
constexpr int kItems = 20000;
constexpr int kPage = 500;
const QString kProfile = QStringLiteral("bench-profile");
const QString kSource = QStringLiteral("bench-source");

// Varies by index alone, with no clock or random value. Categories repeat every 60 films and
// ratings every 50: index 49 gives 5.0 + 49 / 10.0 = 9.9, and index 50 is back at 5.0.
MovieItem film(int index)
{
    MovieItem item;
    item.name = QStringLiteral("Film %1").arg(index);
    item.streamUrl = CatalogV2Ids::catalogV2StreamUrl(QStringLiteral("%1:%2").arg(kSource).arg(index));
    item.group = QStringLiteral("Catégorie %1").arg(index % 60);
    item.posterPath = QStringLiteral("http://img.test/%1.jpg").arg(index);
    item.overview = QStringLiteral("Le résumé du film %1.").arg(index);
    item.rating = 5.0 + (index % 50) / 10.0;
    item.stableItemId = QStringLiteral("movie:%1:%2").arg(kSource).arg(index);
    item.catalogV2ProfileId = kProfile;
    item.catalogV2StreamId = QStringLiteral("%1:%2").arg(kSource).arg(index);
    item.catalogV2SourceId = kSource;
    return item;
}

QList<MovieItem> page(int first)
{
    QList<MovieItem> items;
    for (int index = first; index < std::min(kItems, first + kPage); ++index)
        items.append(film(index));
    return items;
}

int failures(const QList<CatalogMovieMirrorResult> &results)
{
    int failed = 0;
    for (const CatalogMovieMirrorResult &result : results)
        failed += result.error ? 1 : 0;
    return failed;
}

QCoro::Task<int> run(const QString &folder)
{
    InMemorySecureStore store;
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    co_await cipher->initialize(store);
    AppDatabase database({.cipher = cipher, .documentsDirectory = folder});
    co_await database.write([](DbSession &s) {
        ProfilesCompanion profile = ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Main"));
        // The same ids as in each film's catalogV2ProfileId and catalogV2SourceId; change them
        // together.
        profile.backendId = std::optional<QString>(kProfile);
        const qint64 profileId = s.insert(profile);
        PlaylistsCompanion source;
        source.profileId = profileId;
        source.name = QStringLiteral("Portal");
        source.url = QStringLiteral("http://provider.test");
        source.type = QStringLiteral("XTREAM");
        source.backendId = std::optional<QString>(kSource);
        s.insert(source);
    });
    CatalogMirrorService mirror(database);
    int failed = 0;
    QElapsedTimer timer;
    timer.start();
    // 40 batches, awaited one after the other. Building the films falls inside the measured time
    // too.
    for (int first = 0; first < kItems; first += kPage)
        failed += failures(co_await mirror.ensureMovieMirrors(page(first)));
    const double seconds = double(timer.nsecsElapsed()) / 1e9;

    // SQLite's total_changes() is a running count for a connection, so only the difference between
    // two readings tells what the repeated page wrote. A SELECT adds nothing to it.
    auto changes = [](DbSession &s) { return s.scalar(QStringLiteral("SELECT total_changes()")).integer(); };
    const qint64 before = co_await database.read(changes);
    failed += failures(co_await mirror.ensureMovieMirrors(page(0)));
    const qint64 unchangedWrites = co_await database.read(changes) - before;
    co_await database.close();

    std::printf("items=%d seconds=%.3f per_item_us=%.1f\n", kItems, seconds, seconds * 1e6 / kItems);
    std::printf("unchanged_writes=%lld\n", static_cast<long long>(unchangedWrites));
    co_return failed == 0 && unchangedWrites == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    // Stays 1 unless the run reaches its end and hands over its own status.
    int status = 1;
    // A named lambda: the coroutine's frame refers to it until the run ends.
    auto mirrorAll = [&]() -> QCoro::Task<> {
        status = co_await run(folder.path());
        QCoreApplication::quit();
    };
    // Started from the event loop, not directly: a quit() that came before exec() would have no
    // effect, and exec() would then not return.
    QTimer::singleShot(0, [&] { mirrorAll(); });
    application.exec();
    return status;
}
