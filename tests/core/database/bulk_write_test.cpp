#include "database_test_support.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QThread>

namespace {

// Far more pages than a commit copies into the file on its own (SQLite's 1000).
constexpr int kLargeRows = 1500;

const QString kFillSql = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                        "INSERT INTO bulk (payload) SELECT randomblob(4000) FROM n")
                             .arg(kLargeRows);

constexpr qint64 kFilledBytes = qint64(kLargeRows) * 4000;

} // namespace

class BulkWriteTest : public DatabaseTest {
protected:
    BulkWriteTest()
    {
        ::waitFor(db().write([](DbSession &s) { s.execute(QStringLiteral("CREATE TABLE bulk (payload BLOB)")); }));
    }

    // A bulk write of many pages that also notes the sync level its commit runs under.
    qint64 bulkFill()
    {
        return ::waitFor(db().bulkWrite([](DbSession &s) {
            s.execute(kFillSql);
            return s.scalar(QStringLiteral("PRAGMA synchronous")).integer();
        }));
    }

    qint64 fileSize() const { return QFileInfo(databasePath()).size(); }
};

// The commit syncs its journal (FULL), so the rows are durable when the write resolves; the copy into
// the file waits for a quiet moment, and the connection goes back to its usual sync level at once.
TEST_F(BulkWriteTest, CommitsDurablyAndCopiesIntoTheFileOnceTheDatabaseIsQuiet)
{
    EXPECT_EQ(bulkFill(), 2);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA synchronous")).integer(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bulk")).integer(), kLargeRows);
    QTRY_VERIFY_WITH_TIMEOUT(fileSize() >= kFilledBytes, 5000);

    closeDatabase();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bulk")).integer(), kLargeRows);
}

// Writes that keep coming leave no quiet moment; one of them copies the journal into the file in the end.
TEST_F(BulkWriteTest, WritesThatLeaveNoQuietMomentStillGetTheCheckpoint)
{
    bulkFill();
    QElapsedTimer waited;
    waited.start();
    while (fileSize() < kFilledBytes && waited.elapsed() < 10000) {
        ::waitFor(db().write([](DbSession &s) { s.execute(QStringLiteral("INSERT INTO bulk (payload) VALUES (1)")); }));
        QThread::msleep(100);
    }
    EXPECT_GE(fileSize(), kFilledBytes);
}

TEST_F(BulkWriteTest, AFailedBulkWriteLeavesNothingAndTheUsualSyncLevel)
{
    EXPECT_THROW(::waitFor(db().bulkWrite([](DbSession &s) {
                     s.execute(kFillSql);
                     s.execute(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
                 })),
                 SqliteException);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bulk")).integer(), 0);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA synchronous")).integer(), 1);
}
