// orvik-bench-import [FILE]: imports a playlist end to end as the add-source screen does (served from a
// loopback server, downloaded, parsed, organised into live channels, movies and series, written with
// their indexes and full-text upkeep into a fresh database), then refreshes the source to a revised list
// (a tenth of the entries gone, a tenth renamed, a tenth new) as the refresh button does; both write the
// new list beside the old and swap it in one transaction. It prints each time beside a plain insert of
// the same rows into tables of the same columns without index or trigger, measured in the same run, where
// the time of each went (download and parse, series detection, key building and comparison, rows,
// index rebuild, full-text rebuild, commit), and the peak memory above the process's own before the import.
// Without FILE it imports a generated 100,000-entry playlist. The last line is
// "live=N movies=M series=S episodes=E seconds=T ratio=R refresh_seconds=T refresh_ratio=R peak_mb=M";
// the program exits 2 when the import takes more than 3 times the plain insert, the refresh more than 2
// times, or the memory exceeds 4 times the file.
#include "bare_insert.h"
#include "bench_memory.h"
#include "loopback_file_server.h"
#include "m3u_source_generator.h"

#include "core/database/tables/profiles_table.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/utils/channel_clean_rules.h"
#include "features/playlist/data/m3u/m3u_body_parser.h"
#include "features/playlist/data/playlist_repository.h"
#include "host/process_allocator.h"

#include "in_memory_stores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kGeneratedEntries = 100000;
constexpr double kAllowedRatio = 3.0;
// A refresh writes its list beside the old one as the first import does, but most of its rows are known.
constexpr double kAllowedRefreshRatio = 2.0;
// The query of the generated list's link: the login of its entries.
const QString kExportLogin = QStringLiteral("?username=user8812&password=Pa55word&type=m3u_plus");
constexpr double kAllowedMemoryPerFileByte = 4.0;

struct Store {
    QTemporaryDir folder;
    std::unique_ptr<AppDatabase> db;
    qint64 profileId = 0;

    explicit Store(std::shared_ptr<PlaylistCredentialCipher> cipher)
    {
        db = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = std::move(cipher), .documentsDirectory = folder.path()});
        auto job = [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("bench"), QStringLiteral("Bench"))); };
        profileId = QCoro::waitFor(db->write(std::move(job)));
    }
    ~Store() { QCoro::waitFor(db->close()); }

    qint64 count(const QString &sql)
    {
        auto job = [sql](DbSession &s) { return s.scalar(sql).integer(); };
        return QCoro::waitFor(db->read(std::move(job)));
    }
};

// The list a provider serves some days later: of every ten entries one is gone, one has a new group and
// one more is new (a copy under another address).
QByteArray revisedList(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    QByteArray out = lines.value(0) + '\n';
    int entry = 0;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        if (!lines[i].startsWith("#EXTINF"))
            continue;
        const QByteArray &info = lines[i];
        const QByteArray &address = lines[i + 1];
        ++i;
        switch (entry++ % 10) {
        case 0:
            break;
        case 1: {
            QByteArray renamed = info;
            renamed.replace("group-title=\"", "group-title=\"NEW ");
            out += renamed + '\n' + address + '\n';
            break;
        }
        case 2:
            out += info + '\n' + address + '\n';
            out += info + '\n' + QByteArray(address).replace("/live/", "/live2/").replace("/movie/", "/movie2/").replace("/series/", "/series2/")
                + '\n';
            break;
        default:
            out += info + '\n' + address + '\n';
        }
    }
    return out;
}

void printSplit(const char *road, const M3uImportTimings &t)
{
    std::printf("%s split (ms): run %lld: download and parse %lld, live/on-demand split %lld, series detection and library read %lld, "
                "live keys and comparison %lld (processor time %lld), movie keys and comparison %lld (processor time %lld), swap %lld with its commit (indexes set aside %lld, rows with "
                "conversion %lld, index rebuild %lld, full-text rebuild %lld, commit %lld; database thread processor time: rows %lld, full text %lld)\n",
                road, qlonglong(t.total), qlonglong(t.downloadAndParse), qlonglong(t.split), qlonglong(t.seriesPlan), qlonglong(t.livePlan),
                qlonglong(t.livePlanCpu), qlonglong(t.moviePlan), qlonglong(t.moviePlanCpu), qlonglong(t.swap.wall), qlonglong(t.swap.setAside), qlonglong(t.swap.rows),
                qlonglong(t.swap.indexes), qlonglong(t.swap.fullText), qlonglong(t.swap.wall - t.swap.total),
                qlonglong(t.swap.rowsCpu), qlonglong(t.swap.fullTextCpu));
    for (const auto &[label, rows] : t.swap.steps)
        std::printf("  swap step %s: %lld rows\n", qPrintable(label), qlonglong(rows));
}

QList<Channel> parseFile(const QByteArray &bytes)
{
    M3uBodyParser parser(1, ChannelCleanRules::defaults(), M3uBodyParser::entryBuilders());
    parser.addBytes(bytes);
    return parser.finish(M3uBodyEnd::announced).channels.toList();
}

} // namespace

int main(int argc, char **argv)
{
    // The allocator as the host sets it up for the player, before any thread exists.
    host::configureAllocator();
    QCoreApplication application(argc, argv);
    QString path = application.arguments().value(1);
    if (path.isEmpty()) {
        path = QStringLiteral(ORVIK_BENCH_DATA_DIR "/generated_100k.m3u");
        writeGeneratedM3u(path, kGeneratedEntries);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const QByteArray revised = revisedList(bytes);
    LoopbackFileServer server(bytes);
    LoopbackFileServer revisedServer(revised);
    InMemorySecureStore secureStore;
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    QCoro::waitFor(cipher->initialize(secureStore));
    InMemoryPreferencesStore preferences;

    const qint64 baseline = baselineResidentBytes();
    double importSeconds = 0, refreshSeconds = 0;
    qint64 importPeak = 0;
    M3uImportTimings importSplit, refreshSplit;
    qint64 live = 0, movies = 0, series = 0, episodes = 0;
    {
        Store store(cipher);
        HttpClient backend;
        PlaylistRepository repository({.db = *store.db,
                                       .backend = backend,
                                       .tmdb = nullptr,
                                       .guide = nullptr,
                                       .session = nullptr,
                                       .providerTransport = std::make_shared<HttpTransport>(),
                                       .resourceProxy = nullptr,
                                       .preferences = preferences,
                                       .clock = Clock::system()});
        PlaylistRepository::M3uAdd add;
        add.name = QStringLiteral("Bench");
        // A portal's export: its link carries the login that its entries hold, so the import keeps that
        // login's mark in every address it writes.
        add.url = server.url() + kExportLogin;
        add.profileId = store.profileId;
        QElapsedTimer timer;
        timer.start();
        const Playlist playlist = QCoro::waitFor(repository.addM3UPlaylist(add));
        importSeconds = double(timer.nsecsElapsed()) / 1e9;
        importSplit = repository.m3uImport().lastTimings();
        QCoro::waitFor(repository.drainBackgroundWork());
        live = store.count(QStringLiteral("SELECT COUNT(*) FROM channels"));
        movies = store.count(QStringLiteral("SELECT COUNT(*) FROM movies"));
        series = store.count(QStringLiteral("SELECT COUNT(*) FROM series"));
        episodes = store.count(QStringLiteral("SELECT COUNT(*) FROM episodes"));
        importPeak = peakResidentBytes();

        // The refresh road: the revised list, written beside the stored one and swapped in.
        auto moveSource = [id = playlist.id, url = revisedServer.url() + kExportLogin](DbSession &s) {
            s.execute(QStringLiteral("UPDATE playlists SET url = ? WHERE id = ?"), {url, id});
        };
        QCoro::waitFor(store.db->write(std::move(moveSource)));
        repository.invalidatePlaylistCacheEntry(playlist.id);
        timer.restart();
        QCoro::waitFor(repository.syncPlaylist(playlist.id, QStringLiteral("bench"), true));
        refreshSeconds = double(timer.nsecsElapsed()) / 1e9;
        refreshSplit = repository.m3uImport().lastTimings();
        QCoro::waitFor(repository.drainBackgroundWork());
    }
    const qint64 peak = peakResidentBytes();

    double bareSeconds = 0;
    qint64 rows = 0;
    {
        const QList<Channel> entries = parseFile(bytes);
        rows = entries.size();
        Store store(cipher);
        auto addPlaylist = [profileId = store.profileId](DbSession &s) {
            return s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Bare"), QStringLiteral("http://bare"), QStringLiteral("M3U")));
        };
        const qint64 playlistId = QCoro::waitFor(store.db->write(std::move(addPlaylist)));
        bareSeconds = bareBulkInsert(*store.db, store.profileId, playlistId, entries);
    }

    const double ratio = importSeconds / bareSeconds;
    const double refreshRatio = refreshSeconds / bareSeconds;
    const double peakAboveBaseline = double(peak - baseline);
    std::printf("file: %s (%.1f MB, %lld entries)\n", qPrintable(path), double(bytes.size()) / 1e6, qlonglong(rows));
    std::printf("plain insert of the same rows, no index or trigger: %.3f s\n", bareSeconds);
    std::printf("import (download, parse, organise, write with indexes and full-text upkeep): %.3f s, %.2fx the plain insert "
                "(limit %.0fx)\n",
                importSeconds, ratio, kAllowedRatio);
    printSplit("import", importSplit);
    std::printf("refresh to the revised list (%.1f MB), written beside the old one and swapped: %.3f s, %.2fx the plain insert "
                "(limit %.0fx)\n",
                double(revised.size()) / 1e6, refreshSeconds, refreshRatio, kAllowedRefreshRatio);
    printSplit("refresh", refreshSplit);
    std::printf("memory after the import: peak %.1f MB above the start, %.2fx the file\n", double(importPeak - baseline) / 1e6,
                double(importPeak - baseline) / double(bytes.size()));
    std::printf("memory: peak %.1f MB, %.1f MB above the %.1f MB before the import, %.2fx the file (limit %.0fx)\n",
                double(peak) / 1e6, peakAboveBaseline / 1e6, double(baseline) / 1e6, peakAboveBaseline / double(bytes.size()),
                kAllowedMemoryPerFileByte);
    std::printf("live=%lld movies=%lld series=%lld episodes=%lld seconds=%.3f ratio=%.2f refresh_seconds=%.3f refresh_ratio=%.2f "
                "peak_mb=%.1f\n",
                qlonglong(live), qlonglong(movies), qlonglong(series), qlonglong(episodes), importSeconds, ratio, refreshSeconds,
                refreshRatio, peakAboveBaseline / 1e6);
    const bool fastEnough = ratio <= kAllowedRatio && refreshRatio <= kAllowedRefreshRatio;
    const bool leanEnough = peakAboveBaseline <= kAllowedMemoryPerFileByte * double(bytes.size());
    return fastEnough && leanEnough ? 0 : 2;
}
