#pragma once

// A real database file in a temporary folder, with a profile and helpers to add sources and read rows.
#include "core/database/app_database.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/storage/in_memory_preferences_store.h"

#include "fake_clock.h"
#include "in_memory_stores.h"
#include "task_wait.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class RepositoryDatabaseTest : public ::testing::Test {
protected:
    RepositoryDatabaseTest()
    {
        ::waitFor(cipher->initialize(secureStore));
        db = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = cipher, .documentsDirectory = folder.path()});
        auto job = [](DbSession &s) {
            ProfilesCompanion profile = ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Main"));
            profile.backendId = std::optional<QString>(QStringLiteral("bp-1"));
            return s.insert(profile);
        };
        profileId = ::waitFor(db->write(std::move(job)));
    }
    ~RepositoryDatabaseTest() override { ::waitFor(db->close()); }

    // Reads that a test's screens started can still run when it ends, through stores that the fixtures
    // free before the database closes: each round lets the reads queued so far end and their
    // continuations run, so a chain of reads finishes while what it reads through is still there.
    // A read already answered when it is awaited turns no event loop, which a loaded machine makes
    // common: each round turns it once more, so the answers that came before run their continuations.
    void settleDatabase()
    {
        for (int round = 0; round < 8; ++round) {
            ::waitFor(db->read([](DbSession &) { return 0; }));
            QCoreApplication::processEvents();
        }
    }

    qint64 addPlaylist(const QString &type = QStringLiteral("M3U"), const QString &url = QStringLiteral("http://provider.test/list.m3u"))
    {
        auto job = [=, this](DbSession &s) {
            return s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Source"), url, type));
        };
        return ::waitFor(db->write(std::move(job)));
    }

    qint64 addXtreamPlaylist(const QString &url, const QString &username, const QString &password)
    {
        auto job = [=, this](DbSession &s) {
            PlaylistsCompanion source = PlaylistsCompanion::insert(profileId, QStringLiteral("Portal"), url, QStringLiteral("XTREAM"));
            source.username = std::optional<QString>(username);
            source.password = std::optional<QString>(password);
            return s.insert(source);
        };
        return ::waitFor(db->write(std::move(job)));
    }

    qint64 count(const QString &sql, SqlParams params = {})
    {
        auto job = [=](DbSession &s) { return s.scalar(sql, params); };
        const SqlValue value = ::waitFor(db->read(std::move(job)));
        return value.isInteger() ? value.integer() : 0;
    }
    SqlRows rows(const QString &sql, SqlParams params = {})
    {
        auto job = [=](DbSession &s) { return s.query(sql, params); };
        return ::waitFor(db->read(std::move(job)));
    }
    qint64 execute(const QString &sql, SqlParams params = {})
    {
        auto job = [=](DbSession &s) { return s.execute(sql, params); };
        return ::waitFor(db->write(std::move(job)));
    }

    QTemporaryDir folder;
    InMemorySecureStore secureStore;
    std::shared_ptr<PlaylistCredentialCipher> cipher = std::make_shared<PlaylistCredentialCipher>();
    std::unique_ptr<AppDatabase> db;
    InMemoryPreferencesStore preferences;
    FakeClock clock;
    qint64 profileId = 0;
};
