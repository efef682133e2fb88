/*
 * Tests the preferences store that keeps typed values in a JSON file, mostly by writing through
 * one store and reading through a second one on the same path. Each entry is saved with the name
 * of its type, and a read asking for another type finds nothing. A file that cannot be parsed as a
 * whole is set aside under a dated name, while a single entry of unknown form stays in place. The
 * file and its folder are also checked for access by the user alone.
 */
#include "core/storage/json_preferences_store.h"

#include "fake_clock.h"
#include "log_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Fixture {
    QTemporaryDir dir;
    // Built from the directory above, so it has to be declared after it: members are initialised
    // in the order of their declaration.
    QString path = dir.filePath(QStringLiteral("preferences.json"));
    // A fixed time makes the name of a set-aside file predictable.
    FakeClock clock{QDateTime(QDate(2026, 1, 15), QTime(12, 30, 5), Qt::UTC)};

    void writeRaw(const QByteArray &content) const
    {
        QFile file(path);
        // A failed assertion here only leaves this helper; the calling test carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QStringList corruptCopies() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("preferences.json.*.corrupt")}, QDir::Files);
    }
};

} // namespace

TEST(JsonPreferencesStore, ValuesSurviveARestartWithTheirTypes)
{
    Fixture f;
    // 2^53 + 1 = 9007199254740993 is the first whole number a double cannot hold. If ints passed
    // through a double, it would come back as 9007199254740992.
    const qint64 largeInt = (qint64(1) << 53) + 1;
    {
        // The inner block destroys this store before the next one opens the file, as a restart
        // would.
        JsonPreferencesStore store(f.path, f.clock);
        store.setBool(QStringLiteral("tmdb_enabled"), false);
        store.setInt(QStringLiteral("active_profile_id"), 3);
        store.setInt(QStringLiteral("last_epg_sync"), largeInt);
        // A whole-numbered double could be written as a plain 1, so only the saved type lets it
        // come back as a double rather than an int.
        store.setDouble(QStringLiteral("ui_scale"), 1.0);
        store.setDouble(QStringLiteral("volume"), 0.35);
        store.setString(QStringLiteral("language"), QStringLiteral("fr"));
        store.setString(QStringLiteral("empty"), QString());
        store.setStringList(QStringLiteral("channel_name_prefixes_to_remove"), {QStringLiteral("FR:"), QString()});
        store.setString(QStringLiteral("removed"), QStringLiteral("x"));
        store.remove(QStringLiteral("removed"));
    }

    JsonPreferencesStore restarted(f.path, f.clock);
    EXPECT_EQ(restarted.getBool(QStringLiteral("tmdb_enabled")), false);
    EXPECT_EQ(restarted.getInt(QStringLiteral("active_profile_id")), 3);
    EXPECT_EQ(restarted.getInt(QStringLiteral("last_epg_sync")), largeInt);
    EXPECT_EQ(restarted.getDouble(QStringLiteral("ui_scale")), 1.0);
    EXPECT_EQ(restarted.getDouble(QStringLiteral("volume")), 0.35);
    EXPECT_EQ(restarted.getString(QStringLiteral("language")), QStringLiteral("fr"));
    // An empty string is a stored value: a missing key would give nullopt, which does not equal an
    // empty QString.
    EXPECT_EQ(restarted.getString(QStringLiteral("empty")), QString());
    EXPECT_EQ(restarted.getStringList(QStringLiteral("channel_name_prefixes_to_remove")),
              QStringList({QStringLiteral("FR:"), QString()}));
    EXPECT_FALSE(restarted.containsKey(QStringLiteral("removed")));
    // Nine keys were set and one was removed again, which leaves eight.
    EXPECT_EQ(restarted.keys().size(), 8);

    // A value is read only as the type it was written with.
    EXPECT_EQ(restarted.getInt(QStringLiteral("ui_scale")), std::nullopt);
    // Even an int that a double could hold exactly is not widened.
    EXPECT_EQ(restarted.getDouble(QStringLiteral("active_profile_id")), std::nullopt);
    EXPECT_EQ(restarted.getString(QStringLiteral("tmdb_enabled")), std::nullopt);
    EXPECT_EQ(restarted.getBool(QStringLiteral("missing")), std::nullopt);
}

TEST(JsonPreferencesStore, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty)
{
    // Three ways to be unreadable: an object cut off before its closing braces, valid JSON whose
    // root is an array, and a file with no content. The empty file is set aside like the others,
    // not taken for a first start.
    const QByteArray contents[] = {"{\"language\": {\"type\": \"string\", \"value\": \"fr\"", "[1, 2]", ""};
    for (const QByteArray &content : contents) {
        SCOPED_TRACE(content.toStdString());
        Fixture f;
        f.writeRaw(content);
        LogCapture log;

        JsonPreferencesStore store(f.path, f.clock);
        EXPECT_TRUE(store.keys().isEmpty());
        // The name carries the clock's time down to the millisecond: 2026-01-15 12:30:05.000
        // becomes 20260115-123005000.
        ASSERT_EQ(f.corruptCopies(), QStringList({QStringLiteral("preferences.json.20260115-123005000.corrupt")}));
        QFile kept(QDir(f.dir.path()).filePath(f.corruptCopies().first()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The copy must match byte for byte, so that nothing the user had is lost.
        EXPECT_EQ(kept.readAll(), content);
        EXPECT_EQ(log.linesContaining(QStringLiteral("[Storage] preferences.json could not be read")).size(), 1);

        store.setString(QStringLiteral("language"), QStringLiteral("en"));
        // The first store is still open at this point, so the value must have reached the file
        // with the write itself and not only on destruction.
        EXPECT_EQ(JsonPreferencesStore(f.path, f.clock).getString(QStringLiteral("language")), QStringLiteral("en"));
    }
}

TEST(JsonPreferencesStore, EntriesOfAnUnknownFormAreKeptAndReadAsAbsent)
{
    Fixture f;
    // One entry has a type the store does not know, one is ordinary, and one claims to be an int
    // but holds 1.5, which is not rounded or cut to 1.
    f.writeRaw(R"({"future": {"type": "bytes", "value": "AAE="}, "language": {"type": "string", "value": "fr"},
                   "count": {"type": "int", "value": 1.5}})");
    {
        JsonPreferencesStore store(f.path, f.clock);
        EXPECT_EQ(store.getString(QStringLiteral("future")), std::nullopt);
        EXPECT_EQ(store.getInt(QStringLiteral("count")), std::nullopt);
        // This write saves the file again, the moment at which an entry the store cannot interpret
        // would be lost if it were not carried along.
        store.setBool(QStringLiteral("epg_enabled"), true);
    }
    JsonPreferencesStore restarted(f.path, f.clock);
    EXPECT_TRUE(restarted.containsKey(QStringLiteral("future")));
    EXPECT_EQ(restarted.getString(QStringLiteral("language")), QStringLiteral("fr"));
    // Single odd entries do not make the file unreadable, so nothing is set aside.
    EXPECT_TRUE(f.corruptCopies().isEmpty());
}

// The preferences hold the account's e-mail and source addresses: the file and its folder are for the
// user alone.
TEST(JsonPreferencesStore, TheFileAndItsFolderAreForTheUserAlone)
{
    Fixture f;
    // The "data" folder does not exist yet; the store has to create it, and with the right
    // permissions.
    const QString path = QDir(f.dir.path()).filePath(QStringLiteral("data/preferences.json"));
    JsonPreferencesStore store(path, f.clock);
    store.setString(QStringLiteral("language"), QStringLiteral("fr"));

    // On Unix, Qt also reports the rights of the current user, which repeat the owner's bits. They
    // are masked out so that the comparison covers owner, group and others.
    const QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFileInfo(path).permissions() & ~user, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The folder also needs the execute right, without which its owner could not open the files
    // inside.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & ~user,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
