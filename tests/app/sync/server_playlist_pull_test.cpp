// The sources step against scripted backend answers: how server entries are linked to the local
// sources, what is pushed, and when the cursor moves.
#include "app/sync/server_playlist_sync.h"

#include "core/config/storage_keys.h"

#include "core/utils/source_login_address.h"
#include "features/playlist/data/repository_fixture.h"
#include "features/profile/profile_fixture.h"

#include <QJsonArray>

namespace {

class ServerPlaylistPullTest : public RepositoryTest {
protected:
    ServerPlaylistPullTest()
    {
        account.signIn(QStringLiteral("u1"));
        serveM3u("/a.m3u", "#EXTM3U\n#EXTINF:-1 group-title=\"News\",One\nhttp://stream.test/1\n");
        // A portal with an empty catalogue.
        provider.on("GET", "/player_api.php", [](const httplib::Request &request, httplib::Response &response) {
            response.set_content(request.has_param("action") ? "[]" : R"({"user_info":{"auth":1,"status":"Active"}})", "application/json");
        });
    }

    void answerList(const QJsonValue &answer)
    {
        const QByteArray body = answer.isArray() ? QJsonDocument(answer.toArray()).toJson() : QJsonDocument(answer.toObject()).toJson();
        backendServer.respond("GET", "/api/playlists/sync", 200, body.toStdString());
    }
    static QJsonObject entry(const QString &id, const QString &url, const QString &type = QStringLiteral("M3U"))
    {
        return {{QStringLiteral("id"), id}, {QStringLiteral("name"), QStringLiteral("Server ") + id}, {QStringLiteral("type"), type},
                {QStringLiteral("url"), url}};
    }
    PlaylistRecord row(qint64 id) { return *::waitFor(repository->rows().playlistRow(id)); }
    bool pull() { return ::waitFor(sync.pull(profileId, QStringLiteral("bp-1"))); }

    TestAccount account;
    ServerPlaylistSync sync{{.db = *db, .backend = backendClient, .account = account, .playlists = *repository, .preferences = preferences},
                            {.started = [] {}, .importFailed = [](const PlaylistImportError &) {}}};
};

} // namespace

TEST_F(ServerPlaylistPullTest, ABareListLinksTheFirstSourceOfAUrlAndTurnsAnAddressWithCredentialsIntoAPortal)
{
    const QString listUrl = providerUrl(QStringLiteral("/a.m3u"));
    const QString portalUrl = providerUrl(QStringLiteral("/get.php?username=viewer&password=pw&type=m3u_plus"));
    const qint64 first = addPlaylist(QStringLiteral("M3U"), listUrl);
    const qint64 twin = addPlaylist(QStringLiteral("M3U"), listUrl);
    const qint64 portal = addPlaylist(QStringLiteral("M3U"), portalUrl);
    answerList(QJsonArray{entry(QStringLiteral("s-a"), listUrl), entry(QStringLiteral("s-p"), portalUrl)});

    EXPECT_TRUE(pull());
    EXPECT_EQ(row(first).backendId, QStringLiteral("s-a"));
    // The twin stands for the same server source: it is neither linked nor pushed as a new one (a push
    // would have given it a backend id).
    EXPECT_FALSE(row(twin).backendId);
    const PlaylistRecord upgraded = row(portal);
    EXPECT_EQ(upgraded.type, QStringLiteral("XTREAM"));
    EXPECT_EQ(upgraded.url, QStringLiteral("http://127.0.0.1:%1").arg(provider.port()));
    EXPECT_EQ(upgraded.username, QStringLiteral("viewer"));
    EXPECT_EQ(upgraded.backendId, QStringLiteral("s-p"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM playlists")), 3);
    // A bare list carries no cursor: none is stored.
    EXPECT_FALSE(preferences.getString(ServerPlaylistSync::cursorKey(QStringLiteral("bp-1"))));
}

TEST_F(ServerPlaylistPullTest, UnknownDeletionsChangeNothingAndAFullListPushesOnlySourcesTheServerLacks)
{
    const qint64 local = addPlaylist(QStringLiteral("M3U"), providerUrl(QStringLiteral("/a.m3u")));
    answerList(QJsonObject{{QStringLiteral("playlists"), QJsonArray{}},
                           {QStringLiteral("deleted"), QJsonArray{QJsonObject{{QStringLiteral("playlistId"), QStringLiteral("nowhere")}}}},
                           {QStringLiteral("serverCursor"), QStringLiteral("c-9")}});
    EXPECT_TRUE(pull());
    EXPECT_EQ(row(local).backendId, QStringLiteral("srv-1"));
    EXPECT_EQ(backendServer.requestsTo("/api/playlists").size(), 1u);
    EXPECT_EQ(preferences.getString(ServerPlaylistSync::cursorKey(QStringLiteral("bp-1"))), QStringLiteral("c-9"));

    // Listed by cursor now, and the server lists nothing new: nothing changes and nothing is pushed.
    EXPECT_FALSE(pull());
    EXPECT_EQ(backendServer.requestsTo("/api/playlists").size(), 1u);
    const std::vector<RecordedRequest> lists = backendServer.requestsTo("/api/playlists/sync");
    const httplib::Params &query = lists.back().params;
    ASSERT_EQ(query.count("since"), 1u);
    EXPECT_EQ(query.find("since")->second, "c-9");
}

// A guide address the account gives a source that holds no login, with a login in its query, is kept
// with the source's login: stored with its mark, it still leaves with its password.
TEST_F(ServerPlaylistPullTest, APulledGuideAddressWithALoginIsStoredWithItsMark)
{
    ServerPlaylistSync guided{{.db = *db, .backend = backendClient, .account = account, .playlists = *repository, .preferences = preferences,
                               .guideUrls = &repository->guideUrlSync()},
                              {.started = [] {}, .importFailed = [](const PlaylistImportError &) {}}};
    const QString listUrl = providerUrl(QStringLiteral("/a.m3u"));
    const qint64 local = addPlaylist(QStringLiteral("M3U"), listUrl);
    const QString guide = providerUrl(QStringLiteral("/xmltv.php?username=gx&password=Guide-55"));
    QJsonObject remote = entry(QStringLiteral("s-a"), listUrl);
    remote.insert(QStringLiteral("epgUrl"), guide);
    answerList(QJsonArray{remote});

    ::waitFor(guided.pull(profileId, QStringLiteral("bp-1")));
    const QString stored = rows(QStringLiteral("SELECT epg_url FROM playlists WHERE id = ?"), {local}).front().at(0).toText();
    EXPECT_FALSE(stored.contains(QLatin1String("Guide-55"))) << stored.toStdString();
    EXPECT_EQ(SourceLoginAddress::withLogins(stored).toStdString(), guide.toStdString());
    const QString agreed = preferences.getString(StorageKeys::playlistBackendEpgUrl(local)).value_or(QString());
    EXPECT_FALSE(agreed.isEmpty());
    EXPECT_FALSE(agreed.contains(QLatin1String("Guide-55"))) << agreed.toStdString();
}
