/*
 * Checks the verdict the repository gives on a source: healthy or not, the kind of failure and the
 * message shown to the user. The playlists are built in memory and passed straight to the check,
 * without being added first, and the fixture's local provider plays the remote server. Each test
 * sets the provider's answers, runs the check to its end and reads the result; some also look at
 * the recorded requests or the status code to see how the verdict was reached.
 */
#include "features/playlist/data/repository_fixture.h"

#include <QTcpServer>

namespace {

class SourceHealthTest : public RepositoryTest {
protected:
    // The default user name holds a space, which lets the test see whether it survives its trip
    // through the query string.
    Playlist xtream(const QString &username = QStringLiteral("john doe"), const QString &password = QStringLiteral("pw"))
    {
        Playlist playlist;
        playlist.id = 3;
        playlist.name = QStringLiteral("Portal");
        playlist.type = QStringLiteral("XTREAM");
        playlist.url = provider.url(QStringLiteral("/")).toString();
        playlist.username = username;
        playlist.password = password;
        return playlist;
    }
    Playlist m3u(const QString &path)
    {
        Playlist playlist;
        playlist.id = 4;
        playlist.name = QStringLiteral("List");
        playlist.type = QStringLiteral("M3U");
        playlist.url = provider.url(path).toString();
        return playlist;
    }
    PlaylistSourceHealthResult check(const Playlist &playlist) { return ::waitFor(repository->checkPlaylistSourceHealth(playlist)); }
};

} // namespace

TEST_F(SourceHealthTest, XtreamAccountAnswersAreJudged)
{
    // `failure` is empty for the healthy answers, so one comparison covers both outcomes.
    struct Case {
        int status;
        const char *body;
        bool healthy;
        std::optional<SourceHealthFailure> failure;
        const char *message;
    };
    // A refused login is recognised whether `auth` is the number 0 or the text "0". An answer
    // without account details, such as the array, still counts as reachable. A status without a
    // wording of its own, like 418, is shown as its number.
    const Case cases[] = {
        {200, R"({"user_info":{"auth":1,"status":"Active"}})", true, std::nullopt, "Source Xtream accessible"},
        {200, R"({"user_info":{"auth":0}})", false, SourceHealthFailure::invalidCredentials, "Identifiants Xtream invalides"},
        {200, R"({"user_info":{"auth":"0"}})", false, SourceHealthFailure::invalidCredentials, "Identifiants Xtream invalides"},
        {200, R"({"user_info":{"auth":1,"status":"Expired"}})", false, SourceHealthFailure::accountInactive, "Compte Xtream expired"},
        {200, R"([1,2])", true, std::nullopt, "Source Xtream accessible"},
        {401, "{}", false, SourceHealthFailure::http, "Authentification requise"},
        {418, "{}", false, SourceHealthFailure::http, "HTTP 418"},
    };
    for (const Case &c : cases) {
        provider.respond("GET", "/player_api.php", c.status, c.body);
        const PlaylistSourceHealthResult result = check(xtream());
        EXPECT_EQ(result.healthy, c.healthy) << c.body;
        EXPECT_EQ(result.failure, c.failure) << c.body;
        EXPECT_EQ(result.message, QString::fromUtf8(c.message)) << c.body;
    }
    // The recorded parameters are already decoded, so finding "john doe" here shows the space was
    // escaped properly on the way out.
    const RecordedRequest sent = provider.requestsTo("/player_api.php").back();
    EXPECT_EQ(sent.params.find("username")->second, "john doe");
    EXPECT_EQ(check(xtream(QStringLiteral("  "))).failure, SourceHealthFailure::missingCredentials);
    // The blank user name was turned down before any request: the count still equals the number of
    // cases in the table.
    EXPECT_EQ(provider.requestsTo("/player_api.php").size(), std::size(cases));
}

TEST_F(SourceHealthTest, M3uSourceIsTriedWithHeadThenARangedGet)
{
    // A server that refuses HEAD is not yet a failed source; the check goes on to a GET.
    provider.respond("HEAD", "/list.m3u", 405, "");
    provider.on("GET", "/list.m3u", [](const httplib::Request &request, httplib::Response &response) {
        // Any other range, or none, gets a 500, so the 206 in the result proves that the GET asked
        // for just the first 2048 bytes.
        response.status = request.get_header_value("Range") == "bytes=0-2047" ? 206 : 500;
        response.set_content("#EXTM3U\n", "audio/x-mpegurl");
    });
    const PlaylistSourceHealthResult result = check(m3u(QStringLiteral("/list.m3u")));
    EXPECT_TRUE(result.healthy);
    EXPECT_EQ(result.statusCode, 206);

    provider.respond("HEAD", "/gone.m3u", 404, "");
    provider.respond("GET", "/gone.m3u", 404, "");
    EXPECT_EQ(check(m3u(QStringLiteral("/gone.m3u"))).message, "Ressource introuvable");
}

TEST_F(SourceHealthTest, UnreachableSourceIsAConnectionFailure)
{
    // Listening on a port picked by the system and closing it again gives an address where nothing
    // answers, so the connection is refused without relying on a fixed port number.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    Playlist playlist = m3u(QStringLiteral("/x"));
    playlist.url = QStringLiteral("http://127.0.0.1:%1/x").arg(port);
    const PlaylistSourceHealthResult result = check(playlist);
    EXPECT_EQ(result.failure, SourceHealthFailure::connection);
    EXPECT_EQ(result.message, "Erreur de connexion réseau");
    // The address is a literal IP, so no name lookup took part in this failure.
    EXPECT_FALSE(result.suggestsDnsReview);
}

TEST_F(SourceHealthTest, NewLinkIsJudgedByWhatItServes)
{
    provider.respond("GET", "/missing.m3u", 404, "");
    const PlaylistSourceHealthResult missing = ::waitFor(repository->checkNewM3uLink(m3u(QStringLiteral("/missing.m3u")), CancelToken()));
    EXPECT_EQ(missing.failure, SourceHealthFailure::http);
    EXPECT_EQ(missing.message, "Ressource introuvable");

    // The status is 200, so the body alone decides here: a web page is reported as HTML and not
    // accepted as a playlist.
    provider.respond("GET", "/page", 200, "<!DOCTYPE html><html><body>Hello</body></html>", "text/html");
    const PlaylistSourceHealthResult page = ::waitFor(repository->checkNewM3uLink(m3u(QStringLiteral("/page")), CancelToken()));
    EXPECT_FALSE(page.healthy);
    EXPECT_EQ(page.format, M3uFormat::html);
    EXPECT_EQ(page.message, "Le lien ne mène pas à une playlist M3U");
}
