// The development backend refuses what a real server refuses, as the player's own HTTP client sees it:
// oversized bodies, overlong fields and addresses that are no web address; and slow clients do not
// hold up everybody else.
#include "core/network/http_client.h"

#include "core/network/network_test_support.h"
#include "dev_backend_account.h"
#include "dev_backend_process.h"
#include "test_locations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Holds accepted and refused requests alike, so tests compare a status and a body and need not
// catch errors. The body stays an empty object when there was no JSON object to read.
struct Answer {
    int status = 0;
    QJsonObject body;
};

// Requests of the account through the player's client; refusals are read from the error it throws.
class AccountClient {
public:
    // The order matters: the account comes first because its access token goes into the headers,
    // and the client must exist before the first post. That post creates the profile that
    // pushSource needs. If it fails, profileId stays empty, which two tests below use as their
    // sign that the backend did not answer.
    explicit AccountClient(const DevBackendProcess &backend)
        : m_account(backend)
    {
        HttpClientOptions options;
        options.baseUrl = backend.apiBaseUrl();
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        options.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + m_account.accessToken);
        m_client = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), options);
        profileId = post("/profiles", {{"name", "Living room"}}).body.value("id").toString();
    }

    // Waits for the request to settle and turns either outcome into an Answer. A refusal arrives
    // as an HttpError, whose response carries the backend's error body; an error without a
    // response, such as a failed connection, gives an empty body.
    Answer post(const QString &path, const QJsonObject &body)
    {
        const auto settled = settle(m_client->send(HttpRequest::withJson("POST", path, QJsonDocument(body))));
        if (settled.value)
            return {settled.value->status, QJsonDocument::fromJson(settled.value->body).object()};
        const HttpError error = settled.errorAs<HttpError>();
        return {statusOf(error),
                error.response() ? QJsonDocument::fromJson(error.response()->body).object() : QJsonObject()};
    }

    // Fields in extra are inserted last, so they replace a default of the same name as well as add
    // new ones.
    Answer pushSource(const QString &name, const QString &url, const QJsonObject &extra = {})
    {
        QJsonObject body{{"profileId", profileId}, {"name", name}, {"url", url}, {"type", "M3U"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            body.insert(it.key(), it.value());
        return post(QStringLiteral("/playlists"), body);
    }

    QString profileId;

private:
    DevBackendAccount m_account;
    std::unique_ptr<HttpClient> m_client;
};

// The backend's message is either a list, as for refused fields, or a single string; this reads
// both. From {"message": ["a", "b"]} it returns "a", and a body without a message gives an empty
// string.
QString firstMessage(const Answer &answer)
{
    const QJsonValue message = answer.body.value("message");
    return message.isArray() ? message.toArray().first().toString() : message.toString();
}

// A client that sends the start of a request line and then nothing.
class SlowHeaderClient {
public:
    // Connects to the loopback address and sends a request line and half a Host header. The blank
    // line that ends the headers never comes, so the server is left waiting for the rest.
    // connected is true only if the connection was made and the whole fragment was sent.
    explicit SlowHeaderClient(int port)
        : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // Port and address go into the structure in network byte order, hence htons and htonl.
        address.sin_port = htons(quint16(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const std::string_view start = "GET /api/auth/me HTTP/1.1\r\nHost: 127";
        connected = ::connect(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
                    ::send(m_socket, start.data(), start.size(), 0) == ssize_t(start.size());
    }
    ~SlowHeaderClient() { ::close(m_socket); }
    // Not copyable, because the destructor closes the descriptor and a copy would close it a
    // second time. The tests therefore keep these clients behind unique_ptr.
    SlowHeaderClient(const SlowHeaderClient &) = delete;
    SlowHeaderClient &operator=(const SlowHeaderClient &) = delete;

    // False once the server gave up on it.
    bool stillConnected() const
    {
        char byte = 0;
        // A look that neither waits nor consumes. An open, silent connection gives -1 with EAGAIN,
        // which is the true case. A closed one gives 0, and one on which the server has sent
        // something, such as a time-out answer, gives 1; both count as given up.
        return ::recv(m_socket, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && errno == EAGAIN;
    }

    bool connected = false;

private:
    int m_socket;
};

} // namespace

TEST(DevBackendRequestLimits, OversizedBodiesAndFieldsAreRefusedInTheBackendForm)
{
    DevBackendProcess backend;
    AccountClient client(backend);

    // The name alone is 17 MiB, 17,825,792 characters, so the request is refused for its size with
    // 413 and not for the length of its name, which would give the 400 seen below.
    const Answer huge =
        client.pushSource(QString(17 * 1024 * 1024, QLatin1Char('x')), QStringLiteral("http://example.test/a.m3u"));
    EXPECT_EQ(huge.status, 413);
    EXPECT_EQ(huge.body.value("statusCode").toInt(), 413) << "answered in the backend's error form";

    // The two sides of the limit: 256 characters are refused with 400, and 255 are stored with
    // 201.
    const Answer longName =
        client.pushSource(QString(256, QLatin1Char('n')), QStringLiteral("http://example.test/a.m3u"));
    EXPECT_EQ(longName.status, 400);
    EXPECT_EQ(firstMessage(longName), "name must be shorter than or equal to 255 characters");
    EXPECT_EQ(client.pushSource(QString(255, QLatin1Char('n')), QStringLiteral("http://example.test/a.m3u")).status,
              201)
        << "the longest name a source row holds";

    const Answer longAgent = client.pushSource(QStringLiteral("Agent"), QStringLiteral("http://example.test/b.m3u"),
                                               {{"userAgent", QString(3000, QLatin1Char('a'))}});
    EXPECT_EQ(longAgent.status, 400);
    EXPECT_EQ(firstMessage(longAgent), "userAgent must be shorter than or equal to 2048 characters");

    // An unknown path still gives a plain 404, so the handling that shapes the 413 answer does not
    // take over other errors.
    EXPECT_EQ(client.post(QStringLiteral("/auth/me/nothing"), {}).status, 404) << "other errors keep their answers";
}

TEST(DevBackendRequestLimits, SourceAddressesMustBeWebAddresses)
{
    DevBackendProcess backend;
    AccountClient client(backend);
    // A null refused marks an address that must be accepted. A null epgUrl leaves the field out of
    // the request, while "" sends it empty, which is accepted too.
    const struct {
        const char *url;
        const char *epgUrl;
        const char *refused;
    } cases[] = {
        {"ftp://u", nullptr, "url must be a URL address"},
        {"not a url", nullptr, "url must be a URL address"},
        {"http://", nullptr, "url must be a URL address"},
        {"file:///etc/passwd", nullptr, "url must be a URL address"},
        {"http://example.test/a.m3u", "javascript:alert(1)", "epgUrl must be a URL address"},
        {"  HTTPS://Example.test:8443/get.php?username=a&password=b  ", "http://example.test/guide.xml", nullptr},
        {"http://192.168.1.10/list.m3u", "", nullptr},
    };
    for (const auto &c : cases) {
        QJsonObject extra;
        if (c.epgUrl)
            extra.insert("epgUrl", QString::fromLatin1(c.epgUrl));
        const Answer answer = client.pushSource(QStringLiteral("Source"), QString::fromLatin1(c.url), extra);
        if (c.refused) {
            EXPECT_EQ(answer.status, 400) << c.url;
            EXPECT_EQ(firstMessage(answer), c.refused) << c.url;
        } else {
            EXPECT_EQ(answer.status, 201) << c.url;
            EXPECT_EQ(answer.body.value("url").toString(), QString::fromLatin1(c.url).trimmed())
                << "kept as given, trimmed";
        }
    }
}

TEST(DevBackendRequestLimits, ClientsThatStallInTheirHeadersDoNotHoldUpOthers)
{
    DevBackendProcess backend;
    // Holds the clients until the test ends; destroying one would close its socket and free the
    // connection it is meant to occupy.
    std::vector<std::unique_ptr<SlowHeaderClient>> stalled;
    for (int i = 0; i < 30; ++i) {
        stalled.push_back(std::make_unique<SlowHeaderClient>(backend.port()));
        // A client that never connected would occupy nothing, and the test would then prove less
        // than it claims.
        ASSERT_TRUE(stalled.back()->connected);
    }

    AccountClient client(backend);
    EXPECT_FALSE(client.profileId.isEmpty()) << backend.log().toStdString();

    // Answered while every stalled client still held its connection: nobody waited for their time-outs.
    for (const auto &slow : stalled)
        EXPECT_TRUE(slow->stillConnected());
}

TEST(DevBackendRequestLimits, ASecondBackendOnATakenPortRefusesToStartAndSaysWhy)
{
    DevBackendProcess first;
    QTemporaryDir data;
    QProcess second;
    // The second backend gets a data folder of its own, so the port is all that the two share and
    // the only reason left for the refusal.
    second.start(QStringLiteral(ORVIK_DEV_BACKEND_PROGRAM),
                 {QStringLiteral("--port"), QString::number(first.port()), QStringLiteral("--data"), data.path(), QStringLiteral("--no-demo-media")});
    // A backend that managed to listen would keep running, so the wait would time out and return
    // false; ending at all is the first half of the proof.
    ASSERT_TRUE(second.waitForFinished(60000)) << "the second backend listens beside the first";
    EXPECT_EQ(second.exitCode(), 1);
    const QString said = QString::fromUtf8(second.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("the port is taken"))) << said.toStdString();

    AccountClient client(first);
    EXPECT_FALSE(client.profileId.isEmpty()) << "the first one still answers: " << first.log().toStdString();
}
