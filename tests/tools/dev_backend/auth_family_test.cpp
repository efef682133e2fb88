// The development backend's account endpoints as a client without our player code sees them: the key
// check, the error form, token lifetimes, rotation and revocation, and data kept across a restart.
#include "dev_backend_process.h"

#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// At 16 characters it meets the minimum of 12 that registration enforces.
const QString kPassword = QStringLiteral("Correct-Horse-9!");

// Status 0 means that no HTTP answer arrived at all. The body is empty when the answer was not a
// JSON object.
struct Answer {
    int status = 0;
    QJsonObject body;
};

// Keeps no session of its own: each call names its token and key, so one client can act for
// several sessions. The port is read once, at construction.
class RawClient {
public:
    explicit RawClient(const DevBackendProcess &backend) : m_client("127.0.0.1", backend.port()) {}

    // An empty bearer or key leaves its header out altogether. GET and DELETE ignore the body, and
    // any method other than those two is sent as a POST.
    Answer send(const std::string &method, const std::string &path, const QJsonObject &body = {},
                const QString &bearer = {}, const QString &apiKey = DevBackendProcess::kApiKey)
    {
        httplib::Headers headers;
        if (!apiKey.isEmpty())
            headers.emplace("apikey", apiKey.toStdString());
        if (!bearer.isEmpty())
            headers.emplace("Authorization", "Bearer " + bearer.toStdString());
        // An empty object still becomes "{}", so a POST without fields carries valid JSON.
        const std::string text = QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
        const std::string full = "/api" + path;
        httplib::Result result = method == "GET"      ? m_client.Get(full.c_str(), headers)
                                 : method == "DELETE" ? m_client.Delete(full.c_str(), headers)
                                                      : m_client.Post(full.c_str(), headers, text, "application/json");
        // A failed connection gives status 0, which fails the caller's status check without an
        // exception.
        if (!result)
            return {};
        return {result->status, QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object()};
    }

    Answer signIn(const QString &email, const QString &password)
    {
        return send("POST", "/auth/login", {{"email", email}, {"password", password}});
    }

private:
    httplib::Client m_client;
};

QString text(const Answer &answer, const char *key)
{
    // A missing key and a value that is not a string both give an empty text.
    return answer.body.value(QLatin1String(key)).toString();
}

} // namespace

// The steps share one backend and build on each other: the conflict and the wrong password need
// the account registered midway.
TEST(DevBackendAuth, ChecksTheKeyAndAnswersErrorsInTheBackendForm)
{
    DevBackendProcess backend;
    RawClient client(backend);

    // The last argument is the key. This call sends no key header, the next one sends a wrong
    // value, and both must get 403.
    EXPECT_EQ(client.send("POST", "/auth/login", {}, {}, {}).status, 403);
    EXPECT_EQ(client.send("POST", "/auth/login", {}, {}, QStringLiteral("orvik") + QString(64, 'e')).status, 403);
    EXPECT_EQ(client.signIn(backend.demoEmail(), backend.demoPassword()).status, 200) << "the seeded account signs in";

    // Both fields are invalid, so the message is an array with one text for each, the address
    // first. The later errors carry a single text instead.
    const Answer invalid = client.send("POST", "/auth/register", {{"email", "not-an-address"}, {"password", "short"}});
    EXPECT_EQ(invalid.status, 400);
    EXPECT_EQ(invalid.body.value("statusCode").toInt(), 400);
    EXPECT_EQ(invalid.body.value("message").toArray(),
              QJsonArray({"Please provide a valid email address", "Password must be at least 12 characters long"}));

    // The address goes in with spaces and capitals and must come back trimmed and in lower case.
    // Registering the plain form afterwards therefore meets the same account and conflicts.
    const Answer created = client.send("POST", "/auth/register", {{"email", " New@Example.org "}, {"password", kPassword}});
    ASSERT_EQ(created.status, 201);
    EXPECT_EQ(created.body.value("user").toObject().value("email").toString(), "new@example.org");
    EXPECT_FALSE(text(created, "accessToken").isEmpty());
    EXPECT_EQ(client.send("POST", "/auth/register", {{"email", "new@example.org"}, {"password", kPassword}}).body.value("message"),
              "Conflict");

    // The account exists by now, so the refusal is due to the password alone.
    const Answer wrong = client.signIn(QStringLiteral("new@example.org"), QStringLiteral("Wrong-Horse-9!"));
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(text(wrong, "message"), "Invalid credentials");
    EXPECT_EQ(text(wrong, "error"), "Unauthorized");
}

TEST(DevBackendAuth, AccessTokensExpireAndRefreshTokensWorkOnce)
{
    // Access tokens live for one second here, so that the test can outwait one.
    DevBackendProcess backend({QStringLiteral("--access-token-ttl"), QStringLiteral("1")});
    RawClient client(backend);
    const Answer session = client.signIn(backend.demoEmail(), backend.demoPassword());
    ASSERT_EQ(session.status, 200);
    // Shows that the token worked at first; without this, the 401 after the pause would prove
    // nothing about expiry.
    EXPECT_EQ(client.send("GET", "/auth/me", {}, text(session, "accessToken")).status, 200);

    // 1.2 s is past the one second lifetime. The refresh token has to outlast it, as the renewal
    // below depends on it.
    QThread::msleep(1200);
    EXPECT_EQ(client.send("GET", "/auth/me", {}, text(session, "accessToken")).status, 401);
    const Answer renewed = client.send("POST", "/auth/refresh", {{"refreshToken", text(session, "refreshToken")}});
    ASSERT_EQ(renewed.status, 200);
    // Asks for the address and not only the status, to show that the renewed token belongs to the
    // same account.
    EXPECT_EQ(client.send("GET", "/auth/me", {}, text(renewed, "accessToken")).body.value("email").toString(),
              backend.demoEmail());
    EXPECT_EQ(client.send("POST", "/auth/refresh", {{"refreshToken", text(session, "refreshToken")}}).status, 401)
        << "a refresh token is used up by its renewal";
}

TEST(DevBackendAuth, SignOutEverywhereRevokesEverySessionAndAccountsSurviveARestart)
{
    DevBackendProcess backend;
    RawClient first(backend);
    const Answer created = first.send("POST", "/auth/register", {{"email", "kept@example.org"}, {"password", kPassword}});
    ASSERT_EQ(created.status, 201);
    // Registration already opened one session, so this sign-in gives the account a second one.
    const Answer other = first.signIn(QStringLiteral("kept@example.org"), kPassword);
    // The request carries the first session's token, while the next two checks use the second
    // session's. This shows that the sign-out reaches beyond its caller and ends access and
    // refresh tokens alike.
    EXPECT_EQ(first.send("POST", "/auth/logout-all", {}, text(created, "accessToken")).status, 200);
    EXPECT_EQ(first.send("GET", "/auth/me", {}, text(other, "accessToken")).status, 401);
    EXPECT_EQ(first.send("POST", "/auth/refresh", {{"refreshToken", text(other, "refreshToken")}}).status, 401);

    backend.restart();
    // A new client reads the port again after the restart.
    RawClient second(backend);
    // Signing out everywhere ended the sessions but not the account, so the password must still
    // work with the data kept from before the restart.
    EXPECT_EQ(second.signIn(QStringLiteral("kept@example.org"), kPassword).status, 200);
}
