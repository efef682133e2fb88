/*
 * Prepares preferences and backend answers before it builds the repository, and winds down in the
 * opposite order. Tests use the two fake servers to script answers and to read back the requests
 * that arrived.
 */
#pragma once

// The repository as the application builds it, over a real database file, a loopback provider and a
// loopback backend, with a signed-in session.
#include "features/playlist/data/playlist_repository.h"

#include "features/playlist/data/repository_database_fixture.h"
#include "fake_http_server.h"
#include "signed_in_session.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>

class RepositoryTest : public RepositoryDatabaseTest {
protected:
    RepositoryTest()
    {
        preferences.setString(QStringLiteral("language"), QStringLiteral("en"));
        preferences.setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        preferences.setString(QStringLiteral("user_email"), QStringLiteral("u1@example.test"));
        // The counter is atomic because httplib runs handlers on its own threads. It is raised
        // before use, so the first push gets srv-1, the one id with a DELETE answer prepared
        // below.
        backendServer.on("POST", "/api/playlists", [this](const httplib::Request &, httplib::Response &response) {
            response.set_content("{\"id\":\"srv-" + std::to_string(++backendIds) + "\"}", "application/json");
        });
        backendServer.respond("DELETE", "/api/playlists/srv-1", 200, "{}");
        repository = makeRepository();
    }

    ~RepositoryTest() override
    {
        // Background work ends first, while the repository still exists, and then the remaining
        // reads settle. The members are freed after this body, and the base class closes the
        // database last. The check allows for a test that has released the repository.
        if (repository)
            ::waitFor(repository->drainBackgroundWork());
        settleDatabase();
    }

    // The result works on the fixture's database, session, preferences and clock, so it must be
    // released before them.
    std::unique_ptr<PlaylistRepository> makeRepository(DownloadPaceLimits sourcePace = {})
    {
        return std::make_unique<PlaylistRepository>(PlaylistRepository::Dependencies{
            .db = *db,
            .backend = backendClient,
            .tmdb = nullptr,
            .guide = nullptr,
            .session = &session,
            .providerTransport = std::make_shared<HttpTransport>(),
            .resourceProxy = nullptr,
            .preferences = preferences,
            .clock = clock,
            .sourcePace = sourcePace});
    }

    QString providerUrl(const QString &path) const { return provider.url(path).toString(); }
    void serveM3u(const std::string &path, const std::string &body, int status = 200)
    {
        provider.respond("GET", path, status, body, "audio/x-mpegurl");
    }
    QJsonObject lastBackendBody(const std::string &path = "/api/playlists") const
    {
        // With no request yet the result is an empty object, so an expectation fails on a missing
        // value instead of back() being called on an empty list.
        const auto requests = backendServer.requestsTo(path);
        return requests.empty() ? QJsonObject() : QJsonDocument::fromJson(QByteArray::fromStdString(requests.back().body)).object();
    }

    FakeHttpServer provider;
    FakeHttpServer backendServer;
    // Declared after backendServer, which its options are read from.
    HttpClient backendClient{std::make_shared<HttpTransport>(), loopbackBackendOptions(backendServer)};
    FixedSession session;
    std::atomic<int> backendIds = 0;
    // Declared last, so it is destroyed before the servers, client and session it uses.
    std::unique_ptr<PlaylistRepository> repository;
};
