/*
 * Runs a profile repository against a database in a temporary folder and a local HTTP server. A
 * test sets the account state, calls the repository, then checks the result through database rows,
 * recorded requests or the two lists that the callbacks fill. Construction and teardown follow a
 * fixed order, because the repository works on the other members of the fixture.
 */
#pragma once

// The profile store as the application builds it, over a real database file, a loopback backend and an
// account whose session and stored user a test sets.
#include "core/database/app_database.h"
#include "core/database/tables/downloads_table.h"
#include "core/network/http_client.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/storage/in_memory_preferences_store.h"
#include "features/profile/data/profile_account.h"
#include "features/profile/data/profile_repository.h"

#include "fake_clock.h"
#include "fake_http_server.h"
#include "in_memory_stores.h"
#include "task_wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Turns the event loop until `condition` holds, within a limit that a loaded machine still meets.
template<typename Condition>
bool eventually(Condition condition)
{
    // The limit is in milliseconds. The wait ends as soon as the condition holds, and a timeout
    // returns false, so callers need to assert the result.
    return QTest::qWaitFor(condition, 60000);
}

class TestAccount final : public ProfileAccount {
public:
    // Depends on the token alone, so a test can set a token without a user to get an authenticated
    // account that has no stored user.
    bool isAuthenticated() const override { return token.has_value(); }
    std::optional<QString> accessToken() const override { return token; }
    std::optional<User> getCurrentUser() const override { return user; }
    QCoro::Task<std::optional<User>> restoreCurrentUserFromBackend() override
    {
        // Counts each call, even when restoredUser is empty. The stored user is left as it was.
        ++restores;
        co_return restoredUser;
    }

    void signIn(const QString &userId, const QString &accessToken = QStringLiteral("access-1"))
    {
        token = accessToken;
        user = User{userId, userId + QStringLiteral("@example.test"), QDateTime::currentDateTimeUtc()};
    }
    // Leaves restoredUser and the restore count untouched, so both carry over into a later
    // sign-in.
    void signOut()
    {
        token.reset();
        user.reset();
    }

    std::optional<QString> token;
    std::optional<User> user;
    std::optional<User> restoredUser;
    int restores = 0;
};

class ProfileStoreTest : public ::testing::Test {
protected:
    ProfileStoreTest()
    {
        ::waitFor(cipher->initialize(secureStore));
        db = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = cipher, .documentsDirectory = folder.path()});
        backendOptions.baseUrl = backendServer.url(QStringLiteral("/api")).toString();
        backend = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), backendOptions);
        repository = makeRepository();
    }
    // Background work may still use the database and the callbacks, so it is drained before the
    // repository goes, and the database closes last. The repository pointer must not be null here.
    // A test that builds a second repository has to drain that one itself.
    ~ProfileStoreTest() override
    {
        ::waitFor(repository->drainBackgroundWork());
        repository.reset();
        ::waitFor(db->close());
    }

    std::unique_ptr<ProfileRepository> makeRepository()
    {
        return std::make_unique<ProfileRepository>(ProfileRepository::Dependencies{
            .account = account,
            .db = *db,
            .backend = *backend,
            .preferences = preferences,
            .clock = clock,
            .cancelTmdbScans = [this](const QString &reason) { tmdbCancels << reason; },
            .removeDownload = [this](DownloadRow download) -> QCoro::Task<> {
                // Records the id and deletes nothing.
                removedDownloads << download.id;
                co_return;
            },
            .secureStore = &secureStore});
    }

    // Writes the row straight to the database, bypassing the repository, and stores the pin
    // exactly as given.
    qint64 insertProfile(const QString &name, const QString &userId = QStringLiteral("u1"),
                         std::optional<QString> pin = std::nullopt, std::optional<QString> backendId = std::nullopt)
    {
        auto job = [=](DbSession &s) {
            ProfilesCompanion values = ProfilesCompanion::insert(userId, name);
            values.pin = pin;
            values.backendId = backendId;
            return s.insert(values);
        };
        return ::waitFor(db->write(std::move(job)));
    }
    std::optional<Profile> row(qint64 id) { return ::waitFor(repository->getProfile(id)); }
    std::vector<Profile> rowsOf(const QString &userId) { return ::waitFor(repository->getProfilesForUserId(userId)); }
    SqlRows query(const QString &sql, SqlParams params = {})
    {
        auto job = [=](DbSession &s) { return s.query(sql, params); };
        return ::waitFor(db->read(std::move(job)));
    }

    static QJsonObject bodyOf(const RecordedRequest &request)
    {
        // A body that is not a JSON object yields an empty object, so malformed input looks the
        // same as "{}".
        return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    }

    // Declared before the database so that it is destroyed after it, since its destructor deletes
    // the directory.
    QTemporaryDir folder;
    InMemorySecureStore secureStore;
    std::shared_ptr<PlaylistCredentialCipher> cipher = std::make_shared<PlaylistCredentialCipher>();
    std::unique_ptr<AppDatabase> db;
    FakeHttpServer backendServer;
    HttpClientOptions backendOptions;
    std::unique_ptr<HttpClient> backend;
    InMemoryPreferencesStore preferences;
    FakeClock clock;
    TestAccount account;
    QStringList tmdbCancels;
    // The downloads whose file and transfer the store asked to remove.
    QList<qint64> removedDownloads;
    std::unique_ptr<ProfileRepository> repository;
};
