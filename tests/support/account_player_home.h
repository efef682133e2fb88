#pragma once

// One installation of the player signed in to an account of the development backend: its own database
// file in a temporary folder, preferences, clock and backend client, and one profile linked to the
// backend profile `backendProfileId`. Stores under test are built on top of it.
#include "core/database/app_database.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/storage/in_memory_preferences_store.h"

#include "dev_backend_account.h"
#include "dev_backend_process.h"
#include "fake_clock.h"
#include "in_memory_stores.h"
#include "signed_in_session.h"
#include "task_wait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

struct AccountPlayerHome {
    AccountPlayerHome(const QString &apiBaseUrl, const QString &backendProfileId, const QString &token)
    {
        session.token = token;
        ::waitFor(cipher->initialize(secureStore));
        db = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = cipher, .documentsDirectory = folder.path()});
        HttpClientOptions options;
        options.baseUrl = apiBaseUrl;
        options.headers.set(QStringLiteral("apikey"), DevBackendProcess::kApiKey);
        backend = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), options);
        auto job = [backendProfileId](DbSession &s) {
            auto profile = ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Main"));
            profile.backendId = std::optional<QString>(backendProfileId);
            const qint64 profileId = s.insert(profile);
            const qint64 playlist = s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Home"),
                                                                        QStringLiteral("http://provider.test/list.m3u"), QStringLiteral("M3U")));
            return std::pair{profileId, playlist};
        };
        std::tie(localProfileId, playlistId) = ::waitFor(db->write(std::move(job)));
        profileId = QString::number(localProfileId);
        clock.setNow(QDateTime::currentDateTimeUtc());
    }
    ~AccountPlayerHome() { ::waitFor(db->close()); }

    QTemporaryDir folder;
    InMemorySecureStore secureStore;
    std::shared_ptr<PlaylistCredentialCipher> cipher = std::make_shared<PlaylistCredentialCipher>();
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<HttpClient> backend;
    InMemoryPreferencesStore preferences;
    FakeClock clock;
    FixedSession session;
    QString profileId;
    qint64 localProfileId = 0;
    qint64 playlistId = 0;
};

// The tests of one suite share a development backend; each test has an account of its own with one
// backend profile, which every home of the test is linked to.
class AccountDevicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_backend = new DevBackendProcess(); }
    static void TearDownTestSuite()
    {
        delete s_backend;
        s_backend = nullptr;
    }

    AccountDevicesTest()
    {
        backendProfileId = account.call("POST", QStringLiteral("/profiles"), {{QStringLiteral("name"), QStringLiteral("Main")}})
                               .toObject()
                               .value(QStringLiteral("id"))
                               .toString();
    }

    static inline DevBackendProcess *s_backend = nullptr;
    DevBackendAccount account{*s_backend};
    QString backendProfileId;
};
