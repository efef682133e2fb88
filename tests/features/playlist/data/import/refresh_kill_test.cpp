// A refresh killed with kill -9 at any moment, and a start after it whose download fails: the catalogue a
// user can see is the old one whole or the new one whole, never a mix and never a half source, for M3U
// and Xtream, for a re-sync and for a first add. The refresh runs in a child player
// (orvik-refresh-kill-child) that stops dead at a chosen row write, inside or outside a transaction, and
// is killed there; the start runs here, on the file the child left.
#include "core/database/tables/profiles_table.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/storage/json_preferences_store.h"
#include "features/playlist/data/playlist_repository.h"

#include "fake_http_server.h"
#include "features/playlist/data/xtream_fake_portal.h"
#include "in_memory_stores.h"
#include "task_wait.h"
#include "test_locations.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

enum class Kind { m3u, xtream };
enum class Road { resync, firstAdd };

struct Scenario {
    const char *name;
    Kind kind;
    Road road;
};

// Where the child is killed: while it downloads the new list, at a row write, or once the refresh is
// over but before the player closes its database. A row write is counted among all the writes of a
// whole refresh, or among those into one table (so each step of the refresh is reached): its place is
// a share of those writes plus an offset.
enum class Moment { download, write, end };

struct KillPoint {
    const char *name;
    Moment moment;
    // None: every table.
    const char *table = nullptr;
    double share = 0;
    qint64 offset = 0;
};

const KillPoint kKillPoints[] = {
    {"during the download", Moment::download},
    {"at the first row write", Moment::write, nullptr, 0, 1},
    {"at the second row write", Moment::write, nullptr, 0, 2},
    {"at the first live channel write", Moment::write, "channels", 0, 1},
    {"halfway through the live channels", Moment::write, "channels", 0.5, 0},
    {"at the last live channel write", Moment::write, "channels", 1, 0},
    {"at the first movie write", Moment::write, "movies", 0, 1},
    {"halfway through the movies", Moment::write, "movies", 0.5, 0},
    {"at the first series write", Moment::write, "series", 0, 1},
    {"halfway through the episodes", Moment::write, "episodes", 0.5, 0},
    {"at the first write of the source's counters", Moment::write, "playlist_metadatas", 0, 1},
    {"halfway through all the writes", Moment::write, nullptr, 0.5, 0},
    {"at the last row but one", Moment::write, nullptr, 1, -1},
    {"at the last row write", Moment::write, nullptr, 1, 0},
    {"after the refresh, before the player closes", Moment::end},
};

// The two lists of a source: `version` 1 is the stored one, 2 the one the refresh downloads.
struct Lists {
    int liveFirst, liveEnd, moviesFirst, moviesEnd, seriesFirst, seriesEnd;
};
constexpr Lists kOld{0, 2000, 0, 800, 0, 10};
constexpr Lists kNew{250, 2500, 100, 800, 2, 10};
constexpr int kEpisodesPerSeries = 10;

std::string m3uBody(const Lists &lists, int version)
{
    std::string body = "#EXTM3U\n";
    for (int i = lists.liveFirst; i < lists.liveEnd; ++i)
        body += "#EXTINF:-1 tvg-id=\"c" + std::to_string(i) + "\" group-title=\"G" + std::to_string((i + version) % 7) + "\",Channel " +
                std::to_string(i) + "\nhttp://p.test/live/u/p/" + std::to_string(i) + ".ts\n";
    for (int i = lists.moviesFirst; i < lists.moviesEnd; ++i)
        body += "#EXTINF:7200 group-title=\"Films\",Film " + std::to_string(i) + "\nhttp://p.test/movie/u/p/" +
                std::to_string(100000 + i) + ".mkv\n";
    for (int s = lists.seriesFirst; s < lists.seriesEnd; ++s) {
        for (int e = 1; e <= kEpisodesPerSeries; ++e) {
            const std::string number = (e < 10 ? "0" : "") + std::to_string(e);
            body += "#EXTINF:2700 group-title=\"Shows\",Show " + std::to_string(s) + " S01E" + number + "\nhttp://p.test/series/u/p/" +
                    std::to_string(200000 + s * 100 + e) + ".mkv\n";
        }
    }
    return body;
}

std::string jsonList(int first, int end, const std::function<std::string(int)> &item)
{
    std::string json = "[";
    for (int i = first; i < end; ++i)
        json += (i > first ? "," : "") + item(i);
    return json + "]";
}

void servePortalLists(FakePortal &portal, const Lists &lists, int version)
{
    portal.answers["get_live_categories"] = R"([{"category_id":"1","category_name":"News"},{"category_id":"2","category_name":"Sport"}])";
    portal.answers["get_vod_categories"] = R"([{"category_id":"5","category_name":"Action"}])";
    portal.answers["get_series_categories"] = R"([{"category_id":"7","category_name":"Drama"}])";
    portal.answers["get_live_streams"] = jsonList(lists.liveFirst, lists.liveEnd, [version](int i) {
        return R"({"name":"Live )" + std::to_string(i) + R"(","stream_id":)" + std::to_string(i + 1) + R"(,"category_id":")" +
               std::to_string((i + version) % 2 + 1) + R"("})";
    });
    portal.answers["get_vod_streams"] = jsonList(lists.moviesFirst, lists.moviesEnd, [](int i) {
        return R"({"name":"Movie )" + std::to_string(i) + R"(","stream_id":)" + std::to_string(100000 + i) +
               R"(,"category_id":"5","container_extension":"mkv"})";
    });
    portal.answers["get_series"] = jsonList(lists.seriesFirst * 4, lists.seriesEnd * 4, [](int i) {
        return R"({"name":"Show )" + std::to_string(i) + R"(","series_id":)" + std::to_string(700000 + i) + R"(,"category_id":"7"})";
    });
}

// The system's clock a month on, so that every stored source is due at the start.
class MonthLaterClock final : public Clock {
public:
    QDateTime now() const override { return Clock::system().now().addDays(30); }
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override { return Clock::system().sleep(duration); }
    std::unique_ptr<ClockTimer> startTimer(std::chrono::milliseconds duration, std::function<void()> onTimeout) override
    {
        return Clock::system().startTimer(duration, std::move(onTimeout));
    }
};

// What a user can see of the source: its rows by kind, as one digest, and the counts.
struct Catalogue {
    QByteArray digest;
    qint64 live = 0, movies = 0, series = 0, episodes = 0;
    bool operator==(const Catalogue &other) const { return digest == other.digest; }
};

std::ostream &operator<<(std::ostream &out, const Catalogue &catalogue)
{
    return out << catalogue.live << " live, " << catalogue.movies << " movies, " << catalogue.series << " series, " << catalogue.episodes
               << " episodes";
}

// The source's row as the start left it.
struct SourceState {
    bool exists = false;
    bool pending = false;
    std::optional<QString> loadError;
    std::optional<QString> lastSync;
};

Catalogue readCatalogue(DbSession &s)
{
    struct Kind {
        const char *table;
        const char *second;
        qint64 Catalogue::*count;
    };
    const Kind kinds[] = {{"channels", "\"group\"", &Catalogue::live},
                          {"movies", "\"group\"", &Catalogue::movies},
                          {"series", "group_title", &Catalogue::series},
                          {"episodes", "stream_url", &Catalogue::episodes}};
    Catalogue catalogue;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const Kind &kind : kinds) {
        const QString table = QLatin1String(kind.table);
        const SqlRows rows = s.query(
            QStringLiteral("SELECT name, COALESCE(%1, '') FROM %2 ORDER BY name, 2").arg(QLatin1String(kind.second), table));
        for (const SqlRow &row : rows)
            hash.addData((table + u'|' + row.at(0).toText() + u'|' + row.at(1).toText() + u'\n').toUtf8());
        catalogue.*kind.count = rows.size();
    }
    catalogue.digest = hash.result();
    return catalogue;
}

class RefreshKillTest : public ::testing::TestWithParam<Scenario> {
protected:
    RefreshKillTest()
    {
        ::waitFor(cipher->initialize(secureStore));
        const auto &values = secureStore.values();
        if (!values.isEmpty())
            cipherKey = values.cbegin().key() + u'=' + values.cbegin().value();
        provider.on("GET", "/list.m3u", [this](const httplib::Request &, httplib::Response &response) {
            downloadReached = true;
            while (holdDownload)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::string body = m3u.find("body").value_or("");
            if (body.empty())
                response.status = 500;
            else
                response.set_content(body, "audio/x-mpegurl");
        });
    }

    bool xtream() const { return GetParam().kind == Kind::xtream; }
    QString url() const { return xtream() ? provider.url(QStringLiteral("/")).toString() : provider.url(QStringLiteral("/list.m3u")).toString(); }

    void serve(const Lists &lists, int version)
    {
        if (xtream()) {
            servePortalLists(portal, lists, version);
            portal.failures["get_vod_streams"] = ListFailure::none;
        } else {
            m3u.set("body", m3uBody(lists, version));
        }
    }
    // The next start's download fails: the playlist answers 500, the portal's film list too.
    void serveFailure()
    {
        if (xtream())
            portal.failures["get_vod_streams"] = ListFailure::serverError;
        else
            m3u.set("body", "");
    }

    struct Player {
        std::unique_ptr<AppDatabase> db;
        std::unique_ptr<JsonPreferencesStore> preferences;
        HttpClient backend;
        MonthLaterClock later;
        std::unique_ptr<PlaylistRepository> repository;

        Player(const QString &folder, std::shared_ptr<PlaylistCredentialCipher> cipher, bool startsLater)
        {
            db = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = std::move(cipher), .documentsDirectory = folder});
            preferences = std::make_unique<JsonPreferencesStore>(folder + QStringLiteral("/preferences.json"));
            preferences->setString(QStringLiteral("language"), QStringLiteral("en"));
            repository = std::make_unique<PlaylistRepository>(PlaylistRepository::Dependencies{
                .db = *db,
                .backend = backend,
                .tmdb = nullptr,
                .guide = nullptr,
                .session = nullptr,
                .providerTransport = std::make_shared<HttpTransport>(),
                .resourceProxy = nullptr,
                .preferences = *preferences,
                .clock = startsLater ? static_cast<Clock &>(later) : Clock::system()});
        }
        ~Player()
        {
            ::waitFor(repository->drainBackgroundWork());
            repository.reset();
            ::waitFor(db->close());
        }
        qint64 profileId()
        {
            return ::waitFor(db->read([](DbSession &s) { return s.scalar(QStringLiteral("SELECT MIN(id) FROM profiles")).integer(); }));
        }
        qint64 playlistId()
        {
            return ::waitFor(db->read([](DbSession &s) { return s.scalar(QStringLiteral("SELECT MIN(id) FROM playlists")).integer(); }));
        }
        Catalogue catalogue() { return ::waitFor(db->read([](DbSession &s) { return readCatalogue(s); })); }
        SourceState source()
        {
            const std::optional<SqlRow> row = ::waitFor(db->read([](DbSession &s) {
                return s.queryOne(QStringLiteral("SELECT refresh_pending, load_error, last_sync FROM playlists ORDER BY id LIMIT 1"));
            }));
            SourceState state;
            if (!row)
                return state;
            state.exists = true;
            state.pending = row->at(0).integer() != 0;
            if (!row->at(1).isNull())
                state.loadError = row->at(1).toText();
            if (!row->at(2).isNull())
                state.lastSync = row->at(2).toText();
            return state;
        }
    };

    // A database with a profile and, for a re-sync, the source holding the old lists.
    void prepare(const QString &folder)
    {
        Player player(folder, cipher, false);
        ::waitFor(player.db->write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Main"))); }));
        if (GetParam().road == Road::resync) {
            serve(kOld, 1);
            addSource(player);
            // Refreshed once, so that the source has the time of a refresh to keep.
            ::waitFor(player.repository->syncPlaylist(player.playlistId(), QStringLiteral("manage_sources_manual_refresh")));
        }
        oldCatalogue = player.catalogue();
        oldSource = player.source();
        EXPECT_EQ(oldSource.lastSync.has_value(), GetParam().road == Road::resync);
    }

    // The files of a closed player's folder (database, preferences), copied as they are.
    static void copyFolder(const QString &from, const QString &to)
    {
        QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString target = to + path.mid(from.size());
            QDir().mkpath(QFileInfo(target).path());
            ASSERT_TRUE(QFile::copy(path, target)) << qPrintable(path);
        }
    }

    void addSource(Player &player)
    {
        if (xtream()) {
            PlaylistRepository::XtreamAdd add;
            add.bootstrapMode = XtreamBootstrapMode::full;
            add.reason = QStringLiteral("add_source_screen_manual_create");
            add.name = QStringLiteral("Portal");
            add.url = url();
            add.username = QStringLiteral("user");
            add.password = QStringLiteral("secret");
            add.profileId = player.profileId();
            ::waitFor(player.repository->addXtreamPlaylist(add));
        } else {
            PlaylistRepository::M3uAdd add;
            add.name = QStringLiteral("Source");
            add.url = url();
            add.profileId = player.profileId();
            ::waitFor(player.repository->addM3UPlaylist(add));
        }
    }

    struct ChildRun {
        bool killed = false;
        // The row writes of a whole run, all of them ("") and by table.
        QHash<QString, qint64> writes;
        QByteArray output;
    };

    // Runs the refresh in a child; kills it at `stopAt` (see the child) or, with `duringDownload`, once it
    // asks for the new list (the portal's film list).
    ChildRun runChild(const QString &folder, const QString &stopAt, bool duringDownload)
    {
        ChildRun run;
        downloadReached = false;
        holdDownload = duringDownload;
        if (xtream()) {
            portal.calls["get_vod_streams"] = 0;
            portal.heldKey = "get_vod_streams";
            portal.held = duringDownload;
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ORVIK_TEST_CIPHER_KEY"), cipherKey);
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(ORVIK_REFRESH_KILL_CHILD),
                    {folder, xtream() ? QStringLiteral("xtream") : QStringLiteral("m3u"),
                     GetParam().road == Road::resync ? QStringLiteral("resync") : QStringLiteral("add"), url(), stopAt});
        EXPECT_TRUE(child.waitForStarted());
        const auto reachedDownload = [&] { return xtream() ? portal.calls["get_vod_streams"] > 0 : downloadReached.load(); };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (child.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < deadline) {
            child.waitForReadyRead(20);
            run.output += child.readAllStandardOutput();
            if (run.output.contains("stopped at") || (duringDownload && reachedDownload())) {
                child.kill();
                run.killed = true;
                break;
            }
        }
        if (child.state() != QProcess::NotRunning)
            EXPECT_TRUE(child.waitForFinished(30000));
        holdDownload = false;
        portal.held = false;
        run.output += child.readAllStandardOutput();
        if (!run.killed) {
            EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << run.output.constData() << child.readAllStandardError().constData();
            EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().constData();
            const qsizetype at = run.output.indexOf("done writes=");
            if (at >= 0) {
                const QString line = QString::fromUtf8(run.output.mid(at + 5)).section(QLatin1Char('\n'), 0, 0);
                for (const QString &field : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    const QString table = field.section(QLatin1Char('='), 0, 0);
                    run.writes.insert(table == QLatin1String("writes") ? QString() : table, field.section(QLatin1Char('='), 1).toLongLong());
                }
            }
        } else {
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        }
        return run;
    }

    struct Start {
        Catalogue catalogue;
        SourceState source;
        std::optional<bool> readyBefore;
        bool planned = false;
    };

    // A start as the application makes it, with the download failing: readiness, plan, materialisation,
    // then the full-text upkeep brought back as the start-up sequence does.
    Start nextStart(const QString &folder)
    {
        serveFailure();
        Start start;
        Player player(folder, cipher, true);
        const qint64 profileId = player.profileId();
        const StartupReadinessReport report = ::waitFor(player.repository->assessStartupReadiness(profileId, false));
        if (!report.playlists.isEmpty())
            start.readyBefore = report.playlists.front().isReady;
        const StartupMaterializationPlan plan = ::waitFor(player.repository->buildStartupMaterializationPlan(profileId, false));
        start.planned = plan.hasWork();
        EXPECT_NO_THROW(::waitFor(player.repository->materializeStartupCatalog({}, plan)));
        if (!::waitFor(player.repository->hasAllFtsSyncTriggers()))
            ::waitFor(player.repository->rebuildFtsIndexes());
        // The full-text index holds exactly the rows it indexes.
        for (const char *fts : {"channels_fts", "movies_fts", "series_fts"})
            EXPECT_NO_THROW(::waitFor(player.db->write([fts](DbSession &s) {
                s.execute(QStringLiteral("INSERT INTO %1(%1) VALUES ('integrity-check')").arg(QLatin1String(fts)));
            }))) << fts;
        start.catalogue = player.catalogue();
        start.source = player.source();
        return start;
    }

    // Read by the server's handlers: declared before the server, so they last until it has stopped.
    SharedTable<std::string> m3u;
    std::atomic<bool> downloadReached = false;
    std::atomic<bool> holdDownload = false;
    FakeHttpServer provider;
    FakePortal portal{provider};
    InMemorySecureStore secureStore;
    std::shared_ptr<PlaylistCredentialCipher> cipher = std::make_shared<PlaylistCredentialCipher>();
    QString cipherKey;
    Catalogue oldCatalogue;
    SourceState oldSource;
};

} // namespace

TEST_P(RefreshKillTest, AKillAtAnyMomentLeavesTheOldCatalogueOrTheNewOneWhole)
{
    const bool firstAdd = GetParam().road == Road::firstAdd;
    // The whole refresh once, to learn the new catalogue and how many row writes it makes.
    QTemporaryDir whole;
    prepare(whole.path());
    serve(kNew, 2);
    const ChildRun calibration = runChild(whole.path(), QStringLiteral("0"), false);
    ASSERT_FALSE(calibration.killed);
    ASSERT_GT(calibration.writes.value(QString()), 100) << calibration.output.constData();
    Catalogue newCatalogue;
    {
        Player player(whole.path(), cipher, false);
        newCatalogue = player.catalogue();
    }
    ASSERT_NE(newCatalogue, oldCatalogue);
    ASSERT_GT(newCatalogue.live, 0);

    QTemporaryDir stored;
    prepare(stored.path());
    int sawOld = 0, sawNew = 0;
    for (const KillPoint &point : kKillPoints) {
        SCOPED_TRACE(point.name);
        QTemporaryDir folder;
        copyFolder(stored.path(), folder.path());
        serve(kNew, 2);
        const QString table = point.table ? QLatin1String(point.table) : QString();
        const qint64 writes = calibration.writes.value(table);
        // A step this refresh does not make (a first add removes nothing, a portal lists no episodes).
        if (point.moment == Moment::write && writes == 0)
            continue;
        QString stopAt = QString::number(point.moment == Moment::download ? 0 : -1);
        if (point.moment == Moment::write)
            stopAt = (table.isEmpty() ? QString() : table + u':')
                + QString::number(std::max<qint64>(1, qint64(point.share * double(writes)) + point.offset));
        const ChildRun run = runChild(folder.path(), stopAt, point.moment == Moment::download);
        EXPECT_TRUE(run.killed) << run.output.constData();

        const Start start = nextStart(folder.path());
        const bool isOld = start.catalogue == oldCatalogue;
        const bool isNew = start.catalogue == newCatalogue;
        EXPECT_TRUE(isOld || isNew) << "a mix: " << start.catalogue << "; old " << oldCatalogue << ", new " << newCatalogue;
        sawOld += isOld;
        sawNew += isNew;
        // Every stored source is due at this start, so it tries to download.
        EXPECT_EQ(start.planned, start.source.exists);
        if (firstAdd && isOld && start.source.exists) {
            // A first add cut short: no content, not ready at the start, and the failed start says why.
            EXPECT_EQ(start.readyBefore, std::optional<bool>(false));
            EXPECT_TRUE(start.source.pending);
            EXPECT_TRUE(start.source.loadError.has_value());
        }
        if (!firstAdd) {
            // The start tried to refresh the source and could not: the source says so, and the old
            // catalogue keeps the time of its own refresh.
            EXPECT_TRUE(start.source.loadError.has_value());
            if (isOld)
                EXPECT_EQ(start.source.lastSync, oldSource.lastSync);
        }
    }
    // The table reaches both sides of the swap.
    EXPECT_GT(sawOld, 2);
    EXPECT_GT(sawNew, 0);
}

INSTANTIATE_TEST_SUITE_P(Refreshes, RefreshKillTest,
                         ::testing::Values(Scenario{"M3uResync", Kind::m3u, Road::resync}, Scenario{"XtreamResync", Kind::xtream, Road::resync},
                                           Scenario{"M3uFirstAdd", Kind::m3u, Road::firstAdd},
                                           Scenario{"XtreamFirstAdd", Kind::xtream, Road::firstAdd}),
                         [](const ::testing::TestParamInfo<Scenario> &info) { return std::string(info.param.name); });
