/*
 * Lets a test act as several clients of one backend account and compare what they hold with what
 * the backend holds. The suite shares one backend process; a test builds its own account, and
 * device() hands out clients signed in to it, which have nothing in common but that account and
 * backend. The helpers wait for the repository's coroutines and return finished results. Work that
 * the repository leaves running in the background is not covered by those waits, so a test drains
 * it before it looks at the backend.
 */
#pragma once

// Devices of one account against the development backend: each with its own database file,
// preferences and profile store, all signed in to an account registered for the test.
#include "core/database/app_database.h"
#include "core/network/http_client.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/storage/in_memory_preferences_store.h"
#include "features/profile/data/profile_repository.h"

#include "dev_backend_account.h"
#include "dev_backend_process.h"
#include "fake_clock.h"
#include "features/profile/profile_fixture.h"
#include "in_memory_stores.h"
#include "task_wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct Device {
    explicit Device(const QString &apiBaseUrl)
    {
        ::waitFor(cipher->initialize(secureStore));
        // The cipher is initialised before the database takes it, and the repository comes last
        // because it is built from *db and *backend.
        db = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = cipher, .documentsDirectory = folder.path()});
        HttpClientOptions options;
        options.baseUrl = apiBaseUrl;
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        backend = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), options);
        repository = std::make_unique<ProfileRepository>(ProfileRepository::Dependencies{
            .account = account, .db = *db, .backend = *backend, .preferences = preferences, .clock = clock, .cancelTmdbScans = {}});
    }
    ~Device()
    {
        ::waitFor(repository->drainBackgroundWork());
        // The drain above must come first, while the repository and its database still exist; the
        // database is closed once the repository is gone.
        repository.reset();
        ::waitFor(db->close());
    }

    std::vector<Profile> profiles() { return ::waitFor(repository->getProfilesForUserId(account.user->id)); }
    std::optional<Profile> named(const QString &name)
    {
        // The match is exact, case and spaces included, and the result is a copy because the list
        // is a temporary.
        for (const Profile &profile : profiles())
            if (profile.name == name)
                return profile;
        return std::nullopt;
    }
    bool sync() { return ::waitFor(repository->syncProfiles()); }
    qint64 create(const QString &name, std::optional<QString> pin = std::nullopt)
    {
        return ::waitFor(repository->createProfile(name, std::nullopt, pin, account.user->id));
    }
    QStringList pendingDeletes() const
    {
        return preferences.getStringList(QStringLiteral("profiles_pending_delete_backend_ids_") + account.user->id).value_or(QStringList());
    }

    // Declared first and so destroyed last: the directory is removed after the database object
    // that has its file there.
    QTemporaryDir folder;
    InMemorySecureStore secureStore;
    std::shared_ptr<PlaylistCredentialCipher> cipher = std::make_shared<PlaylistCredentialCipher>();
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<HttpClient> backend;
    InMemoryPreferencesStore preferences;
    FakeClock clock;
    TestAccount account;
    std::unique_ptr<ProfileRepository> repository;
};

class ProfileDevicesTest : public ::testing::Test {
protected:
    // googletest runs this before it constructs the first test, whose constructor dereferences
    // s_backend.
    static void SetUpTestSuite() { s_backend = new DevBackendProcess(); }
    static void TearDownTestSuite()
    {
        delete s_backend;
        s_backend = nullptr;
    }

    ProfileDevicesTest()
        : account(*s_backend)
        , userId(account.userId)
        , accessToken(account.accessToken)
    {
    }

    std::unique_ptr<Device> device()
    {
        auto created = std::make_unique<Device>(s_backend->apiBaseUrl());
        created->account.signIn(userId, accessToken);
        return created;
    }

    // A request of the account to the backend, outside any device.
    QJsonValue call(const QByteArray &method, const QString &path, const QJsonObject &body = {}) { return account.call(method, path, body); }
    QJsonArray backendProfiles() { return call("GET", QStringLiteral("/profiles")).toArray(); }
    QStringList backendNames()
    {
        QStringList names;
        for (const QJsonValue &profile : backendProfiles())
            names << profile.toObject().value(QStringLiteral("name")).toString();
        // Sorted, so tests can compare against a fixed list whatever order the backend gives.
        names.sort();
        return names;
    }

    static inline DevBackendProcess *s_backend = nullptr;
    // Must stay above userId and accessToken, which are initialised from it.
    DevBackendAccount account;
    QString userId;
    QString accessToken;
};
