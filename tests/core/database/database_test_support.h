/*
 * Gives database tests a fixture over a real file in a temporary folder. It opens the database on
 * first use and turns asynchronous calls into plain ones by waiting for each. The row helpers and
 * scalar() all go through db(), so whichever comes first opens it, and after closeDatabase() the
 * next one opens the same file again.
 */
#pragma once

// A real database file in a temporary documents folder, with an initialised cipher.
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/security/playlist_credential_cipher.h"

#include "in_memory_stores.h"
#include "task_wait.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class DatabaseTest : public ::testing::Test {
protected:
    // Runs before a derived SetUp, so the cipher is ready for the first write. The members it uses
    // are already built by their own initialisers.
    DatabaseTest() { ::waitFor(cipher->initialize(secureStore)); }

    std::unique_ptr<AppDatabase> openDatabase()
    {
        return std::make_unique<AppDatabase>(
            AppDatabase::Options{.cipher = cipher, .documentsDirectory = folder.path()});
    }

    AppDatabase &db()
    {
        if (!m_database)
            m_database = openDatabase();
        return *m_database;
    }

    // Waits for the close to finish before the object goes. Does nothing when no database was
    // opened.
    void closeDatabase()
    {
        if (m_database) {
            ::waitFor(m_database->close());
            m_database.reset();
        }
    }

    QString databasePath() const { return folder.filePath(QStringLiteral(".orvikPlayer/orvik_player.sqlite")); }

    // The bytes of the database file and its write-ahead log.
    QByteArray fileBytes() const
    {
        QByteArray bytes;
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(databasePath() + suffix);
            // A file that is absent adds nothing, as when there is no log.
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }

    qint64 addProfile(const QString &name = QStringLiteral("Main"))
    {
        return ::waitFor(db().write(
            [name](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), name)); }));
    }

    qint64 addPlaylist(qint64 profileId, const std::optional<QString> &password = std::nullopt)
    {
        return ::waitFor(db().write([=](DbSession &s) {
            auto values = PlaylistsCompanion{};
            values.profileId = profileId;
            values.name = QStringLiteral("Source");
            values.url = QStringLiteral("http://provider.test/get.php");
            values.type = QStringLiteral("XTREAM");
            // Without a password the field stays unassigned and the column NULL; an empty one is
            // written as a value.
            if (password)
                values.password = *password;
            return s.insert(values);
        }));
    }

    qint64 addChannel(qint64 profileId, qint64 playlistId, const QString &name,
                      const QString &group = QStringLiteral("News"))
    {
        return ::waitFor(db().write([=](DbSession &s) {
            auto values = ChannelsCompanion::insert(profileId, playlistId, name, QStringLiteral("http://x/") + name);
            values.group = group;
            return s.insert(values);
        }));
    }

    SqlValue scalar(const QString &sql, const SqlParams &params = {})
    {
        return ::waitFor(db().read([=](DbSession &s) { return s.scalar(sql, params); }));
    }

    QTemporaryDir folder;
    InMemorySecureStore secureStore;
    std::shared_ptr<PlaylistCredentialCipher> cipher = std::make_shared<PlaylistCredentialCipher>();

private:
    // Declared last and so destroyed first, while the cipher and the folder still exist.
    std::unique_ptr<AppDatabase> m_database;
};
