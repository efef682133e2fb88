/*
 * Offers two kits to the guide tests. The EpgTestGuides functions build on one another: halfHours
 * makes a list of programmes, guide turns channels and programmes into a document, and zipped
 * packs named contents into an archive. EpgDatabaseTest opens a database in a temporary folder,
 * seeds one profile and one playlist, and uses their ids in the rows its helpers add. Its helpers
 * wait for each database task, so a test can write and then read in plain sequence.
 */
#pragma once

// Guides for the guide tests: XMLTV texts built from a few lines, gzip and ZIP packings, and a real
// database file with a profile, a source and channels.
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/epg_sources_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/security/playlist_credential_cipher.h"

#include "fake_clock.h"
#include "gzip_text.h"
#include "signed_in_session.h"
#include "in_memory_stores.h"
#include "task_wait.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace EpgTestGuides {

struct Programme {
    std::string channel;
    QDateTime start;
    QDateTime stop;
    std::string title;
};


// Converts to UTC first, which is what makes the fixed "+0000" true: 21:30 at +01:00 is written as
// 20:30.
inline std::string xmltvTime(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + " +0000";
}

// The id and name go into the XML as given, so characters such as & must already be escaped by the
// caller; programmeXml works the same way. This also lets a test pass in entities.
inline std::string channelXml(const std::string &id, const std::string &displayName)
{
    return "  <channel id=\"" + id + "\"><display-name>" + displayName + "</display-name></channel>\n";
}

inline std::string programmeXml(const Programme &programme)
{
    return "  <programme start=\"" + xmltvTime(programme.start) + "\" stop=\"" + xmltvTime(programme.stop)
        + "\" channel=\"" + programme.channel + "\"><title>" + programme.title + "</title></programme>\n";
}

inline std::string guide(const std::vector<std::pair<std::string, std::string>> &channels,
                  const std::vector<Programme> &programmes)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    for (const auto &[id, name] : channels)
        text += channelXml(id, name);
    for (const Programme &programme : programmes)
        text += programmeXml(programme);
    return text + "</tv>\n";
}

// Programmes follow one another without a gap, each stop being the next start. From 20:00 with a
// count of 3 they run to 21:30, titled "show 0" to "show 2" after the channel; a count of 0 gives
// an empty list.
inline std::vector<Programme> halfHours(const std::string &channel, const QDateTime &start, int count)
{
    std::vector<Programme> programmes;
    for (int i = 0; i < count; ++i)
        programmes.push_back({channel, start.addSecs(i * 1800), start.addSecs((i + 1) * 1800),
                              channel + " show " + std::to_string(i)});
    return programmes;
}

inline std::string zipped(const std::vector<std::pair<std::string, std::string>> &entries)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("archive.zip"));
    int error = 0;
    zip_t *archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto &[name, content] : entries) {
        // The last argument leaves the buffer with the caller: libzip does not copy it, so the
        // entries must stay alive until zip_close has read them.
        zip_source_t *source = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    // The archive is written to disk here, so the file can be read only after this call.
    zip_close(archive);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

} // namespace EpgTestGuides

// Members are destroyed in reverse order, so the folder, declared first, outlives the database
// whose file it holds. The clock stands at noon UTC on 15 January 2026 until a test moves it.
class EpgDatabaseTest : public ::testing::Test {
protected:
    EpgDatabaseTest();
    ~EpgDatabaseTest() override;

    qint64 addChannel(const QString &name, std::optional<QString> tvgId, std::optional<QString> epgChannelId = {},
                      const QString &group = QStringLiteral("General"), qint64 duration = -1);
    qint64 addSource(int priority, bool enabled = true, const QString &name = QStringLiteral("Guide"));
    void addSourceProgram(qint64 sourceId, qint64 channelId, const QDateTime &start, const QDateTime &end,
                          const QString &title);
    qint64 count(const QString &sql, SqlParams params = {});
    SqlRows rows(const QString &sql, SqlParams params = {});
    // "title@HH:mm" of the published programmes of a channel, by start.
    QStringList published(qint64 channelId);

    QTemporaryDir folder;
    InMemorySecureStore secureStore;
    std::shared_ptr<PlaylistCredentialCipher> cipher = std::make_shared<PlaylistCredentialCipher>();
    std::unique_ptr<AppDatabase> db;
    FakeClock clock{QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC)};
    qint64 profileId = 0;
    qint64 playlistId = 0;
};


// The cipher is initialised before the database that receives it is created. The profile goes in
// first because the playlist row needs its id, and both inserts share one write job.
inline EpgDatabaseTest::EpgDatabaseTest()
{
    ::waitFor(cipher->initialize(secureStore));
    db = std::make_unique<AppDatabase>(AppDatabase::Options{.cipher = cipher, .documentsDirectory = folder.path()});
    auto job = [](DbSession &s) {
        const qint64 profile = s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Main")));
        const qint64 playlist = s.insert(PlaylistsCompanion::insert(profile, QStringLiteral("Source"),
                                                                    QStringLiteral("http://provider.test/list.m3u"),
                                                                    QStringLiteral("M3U")));
        return std::pair{profile, playlist};
    };
    std::tie(profileId, playlistId) = ::waitFor(db->write(std::move(job)));
}

// Waits for the close to finish while the members are still alive; the temporary folder is removed
// only afterwards.
inline EpgDatabaseTest::~EpgDatabaseTest()
{
    ::waitFor(db->close());
}

// Returns the new row's id. The name also serves as the original name and as the end of the stream
// address, so channels with different names get different addresses.
inline qint64 EpgDatabaseTest::addChannel(const QString &name, std::optional<QString> tvgId, std::optional<QString> epgChannelId,
                                   const QString &group, qint64 duration)
{
    auto job = [=, this](DbSession &s) {
        auto values = ChannelsCompanion::insert(profileId, playlistId, name, QStringLiteral("http://x/") + name);
        values.tvgId = tvgId;
        values.epgChannelId = epgChannelId;
        values.group = group;
        values.duration = duration;
        values.originalName = std::optional<QString>(name);
        return s.insert(values);
    };
    return ::waitFor(db->write(std::move(job)));
}

// Returns the new row's id. The source belongs to the seeded profile and its address ends in its
// name, so sources added with the default name share one address.
inline qint64 EpgDatabaseTest::addSource(int priority, bool enabled, const QString &name)
{
    auto job = [=, this](DbSession &s) {
        auto values = EpgSourcesCompanion::insert(profileId, name, QStringLiteral("http://guide.test/") + name);
        values.priority = qint64(priority);
        values.enabled = enabled;
        return s.insert(values);
    };
    return ::waitFor(db->write(std::move(job)));
}

inline void EpgDatabaseTest::addSourceProgram(qint64 sourceId, qint64 channelId, const QDateTime &start, const QDateTime &end,
                                       const QString &title)
{
    // Writes to epg_source_programs, whereas published() reads the programs table. The end column
    // is quoted because END is an SQL keyword.
    auto job = [=, this](DbSession &s) {
        s.execute(QStringLiteral("INSERT INTO epg_source_programs (epg_source_id, profile_id, channel_id, title, start, "
                                 "\"end\") VALUES (?, ?, ?, ?, ?, ?)"),
                  {sourceId, profileId, channelId, title, start, end});
    };
    ::waitFor(db->write(std::move(job)));
}

inline qint64 EpgDatabaseTest::count(const QString &sql, SqlParams params)
{
    auto job = [=](DbSession &s) { return s.scalar(sql, params); };
    const SqlValue value = ::waitFor(db->read(std::move(job)));
    // A result that is not an integer, such as the NULL of a MAX over no rows, reads as 0.
    return value.isInteger() ? value.integer() : 0;
}

inline SqlRows EpgDatabaseTest::rows(const QString &sql, SqlParams params)
{
    auto job = [=](DbSession &s) { return s.query(sql, params); };
    return ::waitFor(db->read(std::move(job)));
}

inline QStringList EpgDatabaseTest::published(qint64 channelId)
{
    // The start column holds seconds since the epoch and is shown in UTC, whatever the zone of the
    // machine. The date is left out, so programmes on different days can show the same time, but
    // they stay ordered by their full start.
    QStringList titles;
    for (const SqlRow &row : rows(QStringLiteral("SELECT title, start FROM programs WHERE channel_id = ? ORDER BY start"),
                                  {channelId}))
        titles << row.at(0).text() + u'@'
                + QDateTime::fromSecsSinceEpoch(row.at(1).integer(), Qt::UTC).toString(QStringLiteral("HH:mm"));
    return titles;
}
