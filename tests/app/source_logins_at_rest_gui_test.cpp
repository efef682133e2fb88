// A realistic session in the real player, against the development backend's demo portal and M3U sources
// of a loopback server whose logins sit in every form (a list link and entries with a user part, a
// path-form list link with bare export entries and films whose login is in their query or their Xtream
// path, a short link that leads to its list, two sources of one user name on one host, a bare path link
// the account gives whose list fails): every source plays, a channel plays from its archive, films
// download (one paused, then resumed by a second start), channels become favourites, the history and a
// sync go to the account. Before the second start the file gets a source an earlier version left with
// its password in clear in its addresses, enciphered under a key since lost, as a file restored beside a
// reset keyring is: the second start's upgrade takes it out. Afterwards no file of the player's home
// holds any of the passwords, except the secure store's fallback file that exists to hold keys, and the
// account's history holds none either.
#include "app/sync/sync_manager.h"
#include "core/database/app_database.h"
#include "core/database/connection/sqlite_connection.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/downloads_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/security/playlist_credential_cipher.h"
#include "features/downloads/data/download_manager.h"
#include "features/downloads/domain/canonical_id.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/player/presentation/route/player_route.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"

#include "dev_backend_account.h"
#include "dev_backend_process.h"
#include "fake_http_server.h"
#include "gui/download_resume_start.h"
#include "gui/gui_window.h"
#include "gui/player_on_screen.h"
#include "gui/signed_in_player.h"
#include "gui/warm_start.h"
#include "in_memory_stores.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

struct Login {
    QString username;
    QString password;
};

const QString kPortalPassword = QStringLiteral("Orvik-Portal-2024");
const Login kUserPartLogin{QStringLiteral("ua"), QStringLiteral("User-Pass-72")};
const Login kPathLogin{QStringLiteral("pa"), QStringLiteral("Path-Pass-73")};
const Login kShortLogin{QStringLiteral("sa"), QStringLiteral("Short-Pass-74")};
// One user name on one host: the provider changed the password and the portal was added again.
const Login kSharedFirst{QStringLiteral("sh"), QStringLiteral("Shared-First-81")};
const Login kSharedSecond{QStringLiteral("sh"), QStringLiteral("Shared-Second-82")};
const Login kKeptLogin{QStringLiteral("pk"), QStringLiteral("Kept-Pass-75")};
const Login kLostLogin{QStringLiteral("lk"), QStringLiteral("Lost-Pass-76")};

std::string basicOf(const Login &login)
{
    return "Basic " + (login.username + u':' + login.password).toUtf8().toBase64().toStdString();
}

// The M3U sources' server: their lists, and their streams served only with the login of their source
// (401 with a Basic challenge otherwise); it counts what it served. A link with a login in its query
// is a portal's, and the account makes such a source a portal: the query form is one of the entries'.
class LoginPortal {
public:
    LoginPortal()
    {
        QFile clip(MediaClips::shared().transportStream());
        clip.open(QIODevice::ReadOnly);
        m_clip = clip.readAll().toStdString();
        const QString origin = this->origin();
        QUrl userOrigin(origin);
        userOrigin.setUserName(kUserPartLogin.username);
        userOrigin.setPassword(kUserPartLogin.password);
        const QString withUser = userOrigin.toString(QUrl::FullyEncoded);
        const std::string userList = list({{"User News", withUser + QStringLiteral("/u/102.ts"), false},
                                           {"User Film", withUser + QStringLiteral("/u/202.mkv"), true}});
        m_server.on("GET", "/u/list.m3u", [userList](const httplib::Request &request, httplib::Response &response) {
            if (request.get_header_value("Authorization") != basicOf(kUserPartLogin))
                return refuse(response);
            response.set_content(userList, "audio/x-mpegurl");
        });
        const std::string pathList = list({{"Path News", origin + QStringLiteral("/pa/Path-Pass-73/103.ts"), false},
                                           {"Path Film", origin + QStringLiteral("/play/203.mkv?username=pa&password=Path-Pass-73"), true},
                                           {"Path Other Film", origin + QStringLiteral("/movie/pa/Path-Pass-73/204.mkv"), true}});
        m_server.on("GET", "/playlist/pa/Path-Pass-73/m3u_plus",
                    [pathList](const httplib::Request &, httplib::Response &response) { response.set_content(pathList, "audio/x-mpegurl"); });
        const std::string shortList = list({{"Short News", origin + QStringLiteral("/sa/Short-Pass-74/104.ts"), false}});
        m_server.on("GET", "/s/abc", [](const httplib::Request &, httplib::Response &response) {
            response.status = 302;
            response.set_header("Location", "/get.php?username=sa&password=Short-Pass-74&type=m3u_plus");
        });
        m_server.on("GET", "/get.php", [shortList](const httplib::Request &request, httplib::Response &response) {
            if (request.get_param_value("username") != "sa" || request.get_param_value("password") != "Short-Pass-74")
                return refuse(response);
            response.set_content(shortList, "audio/x-mpegurl");
        });

        for (const auto &[login, news, film] : {std::tuple{kSharedFirst, "105.ts", "205.mkv"}, std::tuple{kSharedSecond, "106.ts", "206.mkv"}}) {
            const QString pair = login.username + u'/' + login.password;
            const std::string sharedList = list({{"Shared News", origin + u'/' + pair + u'/' + QLatin1String(news), false},
                                                 {"Shared Film", origin + QStringLiteral("/movie/") + pair + u'/' + QLatin1String(film), true}});
            m_server.on("GET", "/playlist/" + pair.toStdString() + "/m3u_plus",
                        [sharedList](const httplib::Request &, httplib::Response &response) { response.set_content(sharedList, "audio/x-mpegurl"); });
        }
        // The account's bare path link, whose list fails: the source is kept all the same.
        m_server.on("GET", "/pk/Kept-Pass-75/list.m3u", [](const httplib::Request &, httplib::Response &response) { response.status = 500; });

        const auto anyone = [](const httplib::Request &) { return true; };
        const auto query = [](const httplib::Request &request) {
            return request.get_param_value("username") == "pa" && request.get_param_value("password") == "Path-Pass-73";
        };
        const auto userPart = [](const httplib::Request &request) { return request.get_header_value("Authorization") == basicOf(kUserPartLogin); };
        stream("/u/102.ts", userPart);
        stream("/u/202.mkv", userPart);
        stream("/pa/Path-Pass-73/103.ts", anyone);
        stream("/play/203.mkv", query, true);
        stream("/movie/pa/Path-Pass-73/204.mkv", anyone);
        stream("/sa/Short-Pass-74/104.ts", anyone);
        // A path that holds the other source's password is another one, which the portal does not have.
        stream("/sh/Shared-First-81/105.ts", anyone);
        stream("/sh/Shared-Second-82/106.ts", anyone);
        stream("/movie/sh/Shared-Second-82/206.mkv", anyone);
    }

    QString origin() const { return m_server.url(QStringLiteral("/")).adjusted(QUrl::RemovePath).toString(); }
    int served(const std::string &path) const
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_served.find(path);
        return found == m_served.end() ? 0 : found->second;
    }

private:
    struct Entry {
        const char *name;
        QString address;
        bool film;
    };

    static std::string list(std::initializer_list<Entry> entries)
    {
        std::string text = "#EXTM3U\n";
        for (const Entry &entry : entries)
            text += std::string("#EXTINF:-1 group-title=\"") + (entry.film ? "VOD Films" : "News") + "\"," + entry.name + "\n"
                + entry.address.toStdString() + "\n";
        return text;
    }

    static void refuse(httplib::Response &response)
    {
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"portal\"");
    }

    // A slow stream is sent in small pieces, so that a download of it can be paused half-way.
    void stream(const std::string &path, std::function<bool(const httplib::Request &)> accepts, bool slow = false)
    {
        m_server.on("GET", path, [this, path, accepts, slow](const httplib::Request &request, httplib::Response &response) {
            if (!accepts(request))
                return refuse(response);
            {
                std::lock_guard lock(m_mutex);
                ++m_served[path];
            }
            if (!slow) {
                response.set_content(m_clip, "video/mp2t");
                return;
            }
            response.set_content_provider(m_clip.size(), "video/mp2t", [this](size_t offset, size_t length, httplib::DataSink &sink) {
                std::this_thread::sleep_for(50ms);
                return sink.write(m_clip.data() + offset, std::min<size_t>(length, 8 * 1024));
            });
        });
    }

    std::string m_clip;
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_served;
    FakeHttpServer m_server;
};

qint64 activeProfileId()
{
    return providerContainer().read(activeProfileNotifierProvider)->valueOrNull()->id;
}

AppDatabase &database()
{
    return serviceLocator().get<AppDatabase>();
}

qint64 addM3u(const QString &name, const QString &link)
{
    PlaylistRepository::M3uAdd add;
    add.name = name;
    add.url = link;
    add.profileId = activeProfileId();
    return ::waitFor(serviceLocator().get<PlaylistRepository>().addM3UPlaylist(add)).id;
}

// The source's first live channel, and its first film, as the catalogue stores them.
Channel firstChannel(qint64 playlistId, const QString &where = QStringLiteral("1"))
{
    auto job = [playlistId, where](DbSession &s) {
        return s.selectOne<ChannelsTable>(QStringLiteral("WHERE playlist_id = ? AND %1 ORDER BY id LIMIT 1").arg(where), {playlistId});
    };
    const std::optional<ChannelRecord> row = ::waitFor(database().read(std::move(job)));
    Channel channel;
    if (!row)
        return channel;
    channel.id = row->id;
    channel.playlistId = row->playlistId;
    channel.name = row->name;
    channel.streamUrl = row->streamUrl;
    channel.group = row->group;
    channel.tvgId = row->tvgId.value_or(QString());
    channel.catchupType = row->catchupType.value_or(QString());
    channel.catchupDays = row->catchupDays;
    channel.catchupSource = row->catchupSource.value_or(QString());
    return channel;
}

// The source's first film, of that name when one is given.
std::optional<Movie> firstFilm(qint64 playlistId, const QString &name = {})
{
    auto job = [playlistId, name](DbSession &s) {
        if (name.isEmpty())
            return s.selectOne<MoviesTable>(QStringLiteral("WHERE playlist_id = ? ORDER BY id LIMIT 1"), {playlistId});
        return s.selectOne<MoviesTable>(QStringLiteral("WHERE playlist_id = ? AND name = ? ORDER BY id LIMIT 1"), {playlistId, name});
    };
    return ::waitFor(database().read(std::move(job)));
}

bool plays(gui::GuiWindow &window, PlayerRouteInputs inputs)
{
    PlayerNavigator::instance().open(std::move(inputs));
    const bool played = gui::playerPlaysBeyond(window, 1s, 60s);
    return gui::leavePlayerWithBack(window) && played;
}

std::optional<DownloadItem> download(const Movie &film)
{
    const qint64 profileId = activeProfileId();
    DownloadRequest request{.canonicalId = CanonicalId::forMovie(film.tmdbId, film.sourceItemId, film.streamUrl),
                            .transferUrl = film.streamUrl,
                            .fileName = film.name + QStringLiteral(".ts"),
                            .itemType = QStringLiteral("MOVIE"),
                            .profileId = profileId,
                            .relativeDirectory = QStringLiteral("downloads/profile_%1/movies").arg(profileId),
                            .remoteUrl = film.streamUrl,
                            .title = film.name};
    return ::waitFor(serviceLocator().get<DownloadManager>().enqueue(request));
}

std::optional<DownloadItem> downloadRow(qint64 id)
{
    auto job = [id](DbSession &s) { return s.selectOne<DownloadsTable>(QStringLiteral("WHERE id = ?"), {id}); };
    const std::optional<DownloadRow> row = ::waitFor(database().read(std::move(job)));
    return row ? std::optional<DownloadItem>(DownloadItem::fromRow(*row)) : std::nullopt;
}

QString homeDatabase()
{
    QDirIterator files(QDir::homePath(), {QStringLiteral("orvik_player.sqlite")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
}

// What an earlier version left in a file whose source password it enciphered under a key since lost: the
// source's addresses with the password in clear, and the file at the version that said it was done.
void restoreSourceOfALostKey(const QString &origin)
{
    InMemorySecureStore lostStore;
    PlaylistCredentialCipher lostKey;
    ::waitFor(lostKey.initialize(lostStore));
    SqliteConnection file(homeDatabase());
    const qint64 profileId = file.scalar(QStringLiteral("SELECT id FROM profiles ORDER BY id LIMIT 1")).integer();
    const qint64 version = file.scalar(QStringLiteral("PRAGMA user_version")).integer();
    file.execute(QStringLiteral("INSERT INTO playlists (profile_id, name, url, type, username, password) VALUES (?, 'Restored', ?, 'XTREAM', ?, ?)"),
                 {profileId, origin, kLostLogin.username, lostKey.encrypt(kLostLogin.password)});
    const qint64 source = file.lastInsertRowId();
    const QString folder = origin + QStringLiteral("/live/lk/Lost-Pass-76/");
    file.execute(QStringLiteral("INSERT INTO channels (profile_id, playlist_id, name, stream_url) VALUES (?, ?, 'Restored News', ?), (?, ?, 'Restored Bare', ?)"),
                 {profileId, source, folder + QStringLiteral("107.ts"), profileId, source, origin + QStringLiteral("/lk/Lost-Pass-76/108.ts")});
    file.execute(QStringLiteral("INSERT INTO movies (profile_id, playlist_id, name, stream_url) VALUES (?, ?, 'Restored Film', ?)"),
                 {profileId, source, origin + QStringLiteral("/movie/lk/Lost-Pass-76/207.mkv")});
    file.execute(QStringLiteral("INSERT INTO epg_sources (profile_id, name, url, linked_playlist_id) VALUES (?, 'Restored guide', ?, ?)"),
                 {profileId, origin + QStringLiteral("/xmltv.php?username=lk&password=Lost-Pass-76"), source});
    file.execute(QStringLiteral("PRAGMA user_version = %1").arg(std::min<qint64>(version, 70)));
}

// The files of the home that hold `secret`, as written or percent-encoded; the secure store's fallback
// file, which exists to hold keys, is not looked at.
QStringList filesHolding(const QString &secret)
{
    const QByteArray plain = secret.toUtf8();
    const QByteArray encoded = QUrl::toPercentEncoding(secret);
    QStringList found;
    QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (QFileInfo(path).fileName() == QLatin1String("secure_store.json"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.contains(plain) || bytes.contains(encoded))
            found.append(path);
    }
    return found;
}

} // namespace

TEST(SourceLoginsAtRestGui, AfterASessionOnEveryFormOfALoginNoFileOfTheHomeHoldsAPassword)
{
    DevBackendProcess backend({}, DevBackendProcess::DemoMedia::generated);
    LoginPortal portal;
    gui::GuiWindow window;
    QString backendProfileId;
    qint64 pausedDownload = 0;
    {
        ASSERT_TRUE(gui::startInProfile(window, backend));
        PlaylistRepository::XtreamAdd xtream;
        xtream.name = QStringLiteral("Demo portal");
        xtream.url = backend.origin();
        xtream.username = QStringLiteral("orvik-demo");
        xtream.password = kPortalPassword;
        xtream.profileId = activeProfileId();
        const qint64 demoPortal = ::waitFor(serviceLocator().get<PlaylistRepository>().addXtreamPlaylist(xtream)).id;
        QUrl userPartLink(portal.origin() + QStringLiteral("/u/list.m3u"));
        userPartLink.setUserName(kUserPartLogin.username);
        userPartLink.setPassword(kUserPartLogin.password);
        const qint64 userPart = addM3u(QStringLiteral("User part"), userPartLink.toString(QUrl::FullyEncoded));
        const qint64 path = addM3u(QStringLiteral("Path"), portal.origin() + QStringLiteral("/playlist/pa/Path-Pass-73/m3u_plus"));
        const qint64 shortLink = addM3u(QStringLiteral("Short"), portal.origin() + QStringLiteral("/s/abc"));
        const qint64 sharedFirst = addM3u(QStringLiteral("Shared first"), portal.origin() + QStringLiteral("/playlist/sh/Shared-First-81/m3u_plus"));
        const qint64 sharedSecond = addM3u(QStringLiteral("Shared second"), portal.origin() + QStringLiteral("/playlist/sh/Shared-Second-82/m3u_plus"));

        // Every source plays, each with its own password; the portal's channel also from its archive, half
        // an hour ago.
        for (const qint64 source : {demoPortal, userPart, path, shortLink, sharedFirst, sharedSecond}) {
            SCOPED_TRACE(source);
            PlayerRouteInputs live;
            live.channel = firstChannel(source);
            ASSERT_FALSE(live.channel->streamUrl.isEmpty());
            EXPECT_TRUE(plays(window, live)) << live.channel->name.toStdString();
        }
        for (const char *stream : {"/u/102.ts", "/pa/Path-Pass-73/103.ts", "/sa/Short-Pass-74/104.ts", "/sh/Shared-First-81/105.ts",
                                   "/sh/Shared-Second-82/106.ts"})
            EXPECT_GT(portal.served(stream), 0) << stream;
        PlayerRouteInputs archive;
        archive.channel = firstChannel(demoPortal, QStringLiteral("catchup_days > 0"));
        archive.start = QDateTime::currentDateTime().addSecs(-1800);
        EXPECT_TRUE(plays(window, archive)) << archive.channel->name.toStdString();
        // A film watched a while goes to the history.
        const std::optional<Movie> portalFilm = firstFilm(demoPortal);
        ASSERT_TRUE(portalFilm);
        PlayerRouteInputs film;
        film.channel = gui::storedFilm(portalFilm->name + QStringLiteral(" (history)"), portalFilm->streamUrl);
        EXPECT_TRUE(plays(window, film));

        FavoritesRepository &favourites = serviceLocator().get<FavoritesRepository>();
        for (const qint64 source : {demoPortal, userPart, path, shortLink}) {
            const Channel channel = firstChannel(source);
            ::waitFor(favourites.addFavorite(QString::number(channel.id), channel.name, QStringLiteral("CHANNEL"), QString::number(activeProfileId())));
        }

        // Films of every form download; the one of the query form is paused half-way for the next start.
        QList<qint64> started;
        for (const auto &[source, name] : {std::pair{demoPortal, QString()}, std::pair{userPart, QStringLiteral("User Film")},
                                           std::pair{path, QStringLiteral("Path Other Film")}, std::pair{sharedSecond, QStringLiteral("Shared Film")}}) {
            const std::optional<Movie> movie = firstFilm(source, name);
            ASSERT_TRUE(movie) << source;
            const std::optional<DownloadItem> item = download(*movie);
            ASSERT_TRUE(item);
            started.append(item->id);
        }
        const std::optional<Movie> queryFilm = firstFilm(path, QStringLiteral("Path Film"));
        ASSERT_TRUE(queryFilm);
        const std::optional<DownloadItem> paused = download(*queryFilm);
        ASSERT_TRUE(paused);
        pausedDownload = paused->id;
        ASSERT_TRUE(window.waitUntil([&] { return downloadRow(pausedDownload)->bytesDownloaded > 0; }, 60s));
        ASSERT_TRUE(::waitFor(serviceLocator().get<DownloadManager>().pause(*downloadRow(pausedDownload))));
        for (const qint64 id : started)
            EXPECT_TRUE(window.waitUntil([&] { return downloadRow(id)->status == DownloadStatus::completed; }, 120s))
                << downloadRow(id)->title.toStdString() << ": " << downloadRow(id)->errorMessage.value_or(QString()).toStdString();
        ASSERT_TRUE(window.waitUntil([&] { return downloadRow(pausedDownload)->status == DownloadStatus::paused; }, 30s));

        ::waitFor(serviceLocator().get<SyncManager>().syncAll());
        auto backendId = [profile = activeProfileId()](DbSession &s) {
            return s.selectOne<ProfilesTable>(QStringLiteral("WHERE id = ?"), {profile})->backendId.value_or(QString());
        };
        backendProfileId = ::waitFor(database().read(std::move(backendId)));
        // The account gives a bare path link whose list fails: the source is kept, its link with its mark.
        const DevBackendAccount account(backend, backend.demoEmail(), backend.demoPassword());
        account.call("POST", QStringLiteral("/playlists"),
                     {{QStringLiteral("profileId"), backendProfileId},
                      {QStringLiteral("name"), QStringLiteral("Kept")},
                      {QStringLiteral("url"), portal.origin() + QStringLiteral("/pk/Kept-Pass-75/list.m3u")},
                      {QStringLiteral("type"), QStringLiteral("M3U")}});
        ::waitFor(serviceLocator().get<SyncManager>().syncAll());
        auto kept = [](DbSession &s) { return s.selectOne<PlaylistsTable>(QStringLiteral("WHERE name = 'Kept'")); };
        const std::optional<PlaylistRecord> keptSource = ::waitFor(database().read(std::move(kept)));
        ASSERT_TRUE(keptSource) << "the account's source is kept although its list fails";
        EXPECT_EQ(keptSource->password, kKeptLogin.password);
        window.shot(QStringLiteral("source-logins-session"));
        ASSERT_TRUE(window.stopPlayer());
    }

    restoreSourceOfALostKey(portal.origin());

    // The next start upgrades the file and resumes the paused download with its source's login.
    const gui::SecondStart second = gui::runSecondStart(backend.apiBaseUrl(), {QStringLiteral("--warm-start-resume-downloads")});
    EXPECT_EQ(second.exitCode, 0) << second.output.toStdString();
    const std::optional<gui::ResumedDownloads> resumed = gui::parseResumedDownloadsLine(second.output);
    ASSERT_TRUE(resumed) << second.output.toStdString();
    EXPECT_EQ(resumed->resumed, 1);
    EXPECT_EQ(resumed->completed, 1) << resumed->failures.join(u'\n').toStdString();

    ASSERT_FALSE(filesHolding(QStringLiteral("SQLite format 3")).isEmpty()) << "the search reads the player's files";
    const QStringList passwords{kPortalPassword,        kUserPartLogin.password, kPathLogin.password, kShortLogin.password,
                                kSharedFirst.password,  kSharedSecond.password,  kKeptLogin.password, kLostLogin.password};
    for (const QString &password : passwords)
        EXPECT_TRUE(filesHolding(password).isEmpty()) << password.toStdString() << " in " << filesHolding(password).join(u' ').toStdString();

    const DevBackendAccount account(backend, backend.demoEmail(), backend.demoPassword());
    const QByteArray history =
        QJsonDocument(account.call("GET", QStringLiteral("/history/%1/sync").arg(backendProfileId)).toObject()).toJson();
    EXPECT_TRUE(history.contains("itemId")) << history.toStdString();
    for (const QString &password : passwords)
        EXPECT_FALSE(history.contains(password.toUtf8())) << password.toStdString() << ": " << history.toStdString();
}
