/*
 * Checks that a bulk load, which drops a table's triggers and part of its indexes while it writes,
 * leaves the table as if each row had been indexed on the way. The fixture writes channels in a
 * fixed pattern and counts what sqlite_master lists; the tests look at these counts before, during
 * and after a load. A load may succeed, overlap with another, fail, or die with its process, and
 * in each case the schema and the full-text index have to be whole again at the end.
 */
#include "catalog_source.h"
#include "database_test_support.h"
#include "schema_dump.h"

#include "core/database/bulk_load.h"
#include "core/database/connection/sqlite_connection.h"
#include "core/database/schema/fts_schema.h"
#include "core/database/schema/index_catalog.h"
#include "test_locations.h"

#include <QProcess>

namespace {

class BulkLoadTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        profile = addProfile();
        playlist = addPlaylist(profile);
    }

    // Even rows go to "Cinéma" and odd ones to "Sport", so a search for either word has a known
    // share of the rows to find.
    QCoro::Task<> writeChannels(AppDatabase &database, int first, int count)
    {
        co_await database.write([this, first, count](DbSession &s) {
            for (int i = first; i < first + count; ++i) {
                auto values = ChannelsCompanion::insert(profile, playlist, QStringLiteral("Chaîne %1").arg(i),
                                                        QStringLiteral("http://x/%1").arg(i));
                values.group = i % 2 ? QStringLiteral("Sport") : QStringLiteral("Cinéma");
                s.insert(values);
            }
        });
    }

    std::function<QCoro::Task<>()> loadOf(int first, int count)
    {
        return [this, first, count] { return writeChannels(db(), first, count); };
    }

    // The count includes the indexes SQLite makes itself for unique columns, so the tests compare
    // it with an earlier count and not with a fixed number.
    qint64 indexesOfChannels(AppDatabase &database)
    {
        return ::waitFor(database.read([](DbSession &s) {
                   return s.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'channels'"));
               })).integer();
    }

    qint64 triggersOfChannels(AppDatabase &database)
    {
        return ::waitFor(database.read([](DbSession &s) {
                   return s.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'channels'"));
               })).integer();
    }

    // What a full-text search and the index's own check say of the channels.
    void expectFullTextMatchesTheTable(AppDatabase &database)
    {
        ::waitFor(database.read([](DbSession &s) { s.execute(QStringLiteral("INSERT INTO channels_fts(channels_fts) VALUES ('integrity-check')")); }));
        const auto counted = [&database](const QString &sql) {
            return ::waitFor(database.read([sql](DbSession &s) { return s.scalar(sql); })).integer();
        };
        // Every channel is called "Chaîne N", so a search without the accent must find as many
        // rows as the table has. A row missing from the index, or accents no longer folded, breaks
        // the equality.
        EXPECT_EQ(counted(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'chaine'")),
                  counted(QStringLiteral("SELECT COUNT(*) FROM channels")));
        EXPECT_EQ(counted(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'cinema'")),
                  counted(QStringLiteral("SELECT COUNT(*) FROM channels WHERE \"group\" = 'Cinéma'")));
    }

    qint64 profile = 0;
    qint64 playlist = 0;
};

} // namespace

TEST(BulkLoadRule, PaysFromThreeThousandRowsOrATwentiethOfTheTable)
{
    // The first argument is the rows to write, the second the rows in the table. 3000 rows are
    // enough at any size shown here; below that the share counts: 600 of 10000 is 6 percent and
    // pays, 400 is 4 percent and does not.
    EXPECT_TRUE(BulkLoads::worthDeferring(10, 0));
    EXPECT_TRUE(BulkLoads::worthDeferring(3000, 10000000));
    EXPECT_TRUE(BulkLoads::worthDeferring(600, 10000));
    EXPECT_FALSE(BulkLoads::worthDeferring(400, 10000));
    EXPECT_FALSE(BulkLoads::worthDeferring(2000, 400000));
    // With nothing to write there is nothing to gain, even though the table is empty.
    EXPECT_FALSE(BulkLoads::worthDeferring(0, 0));
}

// A refresh that rewrites a fifth of a large table keeps its indexes up to date row by row; a first load
// or one that rewrites most of the table rebuilds them.
TEST(BulkLoadRule, IndexesAloneAreSetAsideFromTwoFifthsOfTheTable)
{
    EXPECT_TRUE(BulkLoads::worthDeferringIndexes(10, 0));
    // 40000 against 60000 is two thirds, above the limit of 40 percent; 15000 against 50000 is 30
    // percent, below it.
    EXPECT_TRUE(BulkLoads::worthDeferringIndexes(40000, 60000));
    EXPECT_FALSE(BulkLoads::worthDeferringIndexes(15000, 50000));
    // No fixed row count helps here: the same 3000 rows that pass the rule above are far too small
    // a share.
    EXPECT_FALSE(BulkLoads::worthDeferringIndexes(3000, 10000000));
    EXPECT_FALSE(BulkLoads::worthDeferringIndexes(0, 0));
}

TEST_F(BulkLoadTest, SetsTheIndexesAsideAndEndsWithTheSameSchemaAndFullTextAsRowByRow)
{
    const qint64 indexes = indexesOfChannels(db());
    const QStringList tables{QStringLiteral("channels")};
    std::function<QCoro::Task<>()> load = [&]() -> QCoro::Task<> {
        co_await writeChannels(db(), 0, 300);
        EXPECT_TRUE(db().bulkLoads().isDeferred(QStringLiteral("channels")));
        // Just the indexes listed as deferred may be gone; others, such as those behind unique
        // columns, must stay during the load.
        EXPECT_EQ(indexesOfChannels(db()), qint64(indexes - BulkLoads::deferredIndexes(QStringLiteral("channels")).size()));
        EXPECT_EQ(triggersOfChannels(db()), 0);
        // A load of the same table that overlaps shares the set-aside: it ends without rebuilding.
        co_await db().bulkLoads().run(tables, loadOf(300, 100));
        // The inner load has ended but the outer one is still running. Had the inner one put the
        // triggers back, the rest of the outer load would pay for them row by row.
        EXPECT_EQ(triggersOfChannels(db()), 0);
    };
    ::waitFor(db().bulkLoads().run(tables, load));
    EXPECT_FALSE(db().bulkLoads().isDeferred(QStringLiteral("channels")));
    EXPECT_EQ(indexesOfChannels(db()), indexes);
    expectFullTextMatchesTheTable(db());

    // The same rows written row by row into another file end in the same schema and search results.
    QTemporaryDir otherFolder;
    AppDatabase other({.cipher = cipher, .documentsDirectory = otherFolder.path()});
    // The ids must be the same as in the first file, since the channel rows refer to them and the
    // two files are compared.
    ASSERT_EQ(::waitFor(other.write([](DbSession &s) { return insertProfileAndSource(s); })), std::pair(profile, playlist));
    ::waitFor(writeChannels(other, 0, 400));
    const auto schemaOf = [](AppDatabase &database) {
        return ::waitFor(database.read([](DbSession &s) { return schemaLines(s.connection()); }));
    };
    // 300 rows and then 100 were loaded above, the same 400 in the same order as here, so schema
    // and matching row ids can be compared directly.
    EXPECT_EQ(schemaOf(db()), schemaOf(other));
    const auto searched = [](AppDatabase &database) {
        return ::waitFor(database.read([](DbSession &s) {
            QStringList ids;
            for (const SqlRow &row : s.query(QStringLiteral("SELECT rowid FROM channels_fts WHERE channels_fts MATCH 'sport' ORDER BY rowid")))
                ids << row.at(0).toText();
            return ids;
        }));
    };
    EXPECT_EQ(searched(db()), searched(other));
    ::waitFor(other.close());
}

TEST_F(BulkLoadTest, AFailedLoadStillRebuildsAndFailsWithItsOwnError)
{
    const qint64 indexes = indexesOfChannels(db());
    std::function<QCoro::Task<>()> load = [&]() -> QCoro::Task<> {
        // These 50 rows are committed before the error, so they stay in the table and the rebuilt
        // index has to contain them.
        co_await writeChannels(db(), 0, 50);
        throw AppException(QStringLiteral("provider went away"));
    };
    // The caller has to see the load's own exception, although the rebuild runs after it was
    // thrown.
    EXPECT_THROW(::waitFor(db().bulkLoads().run({QStringLiteral("channels")}, load)), AppException);
    EXPECT_EQ(indexesOfChannels(db()), indexes);
    EXPECT_EQ(triggersOfChannels(db()), 3);
    expectFullTextMatchesTheTable(db());
}

TEST_F(BulkLoadTest, ALoadKilledHalfwayHealsWhenTheFileOpensAgain)
{
    // The child opens the same file, so this process lets go of it first.
    closeDatabase();
    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child gets a home folder of its own, so that it does not touch the files of the user
    // running the tests.
    environment.insert(QStringLiteral("HOME"), home.path());
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(ORVIK_BULK_LOAD_CHILD), {folder.path()});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray output;
    // The child reports a batch after its commit, so this line means that three batches of 500 are
    // in the file while the load is still open.
    while (!output.contains("written 1500")) {
        ASSERT_TRUE(child.waitForReadyRead(20000)) << output.constData();
        output += child.readAllStandardOutput();
    }
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    // Shows that the child was ended by the kill and had not finished or failed by itself.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    {
        // A plain connection does no repair, so it sees the file as the child left it. The scope
        // closes it before the database opens the file again.
        SqliteConnection file(databasePath());
        // The child may have committed further batches between its report and the kill, so 1500 is
        // a lower bound.
        EXPECT_GE(file.scalar(QStringLiteral("SELECT COUNT(*) FROM channels")).integer(), 1500);
        EXPECT_EQ(file.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_channels_name'")).integer(), 0);
        EXPECT_EQ(file.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'channels'")).integer(), 0);
    }

    // No load is started on this database; opening the file has to be enough to bring back
    // indexes, triggers and full text.
    AppDatabase reopened({.cipher = cipher, .documentsDirectory = folder.path()});
    // Looking up each index by name also tells which one is missing, which a bare count would not.
    for (const IndexDescription *index : BulkLoads::deferredIndexes(QStringLiteral("channels")))
        EXPECT_EQ(::waitFor(reopened.read([index](DbSession &s) {
                      return s.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                      {QString::fromLatin1(index->name)});
                  })).integer(),
                  1)
            << index->name;
    EXPECT_EQ(triggersOfChannels(reopened), 3);
    expectFullTextMatchesTheTable(reopened);
    ::waitFor(reopened.close());
}
