/*
 * Pushes are answered with success by default, so a test sets up the server only for failures and
 * for lists to be fetched. The helpers then read both ends: storedKeys() the local table,
 * pushedList() the body of a recorded push.
 */
#pragma once

// The hidden live channels store over a real database file and a loopback backend that records what it
// is sent.
#include "features/tv/data/hidden_live_tv_channels_repository.h"

#include "features/playlist/data/repository_database_fixture.h"
#include "fake_http_server.h"
#include "signed_in_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

class HiddenLiveTvChannelsTest : public RepositoryDatabaseTest {
protected:
    HiddenLiveTvChannelsTest()
    {
        backendServer.respond("POST", "/api/hidden-channels/sync", 200, "[]");
    }
    // Waits for pushes still under way before the server and the client they use are destroyed.
    ~HiddenLiveTvChannelsTest() override { ::waitFor(hidden.drainPushes()); }

    QStringList storedKeys()
    {
        QStringList keys;
        for (const HiddenLiveTvChannelEntry &entry : ::waitFor(hidden.getHiddenChannels(profileId)))
            keys << entry.normalizedKey;
        return keys;
    }
    QJsonArray pushedList(size_t index) const
    {
        // Pushes count from 0 in order of arrival, and at() throws when there were fewer.
        const auto pushes = backendServer.requestsTo("/api/hidden-channels/sync");
        return QJsonDocument::fromJson(QByteArray::fromStdString(pushes.at(index).body)).object().value(QStringLiteral("hiddenChannels")).toArray();
    }

    FakeHttpServer backendServer;
    HttpClient backendClient{std::make_shared<HttpTransport>(), loopbackBackendOptions(backendServer)};
    FixedSession session;
    // Declared last because its initialiser uses the client and the session above.
    HiddenLiveTvChannelsRepository hidden{
        HiddenLiveTvChannelsRepository::Dependencies{.db = *db, .backend = backendClient, .session = session, .preferences = preferences}};
};
