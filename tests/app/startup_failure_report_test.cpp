/*
 * Turns start-up exceptions into failure reports and checks cause, advice text, file path and
 * whether the file may be moved aside. The first test feeds hand-made exceptions through
 * StartupFailureReport::of. The second lets a real AppDatabase fail on a garbage file, then has
 * StartupFailureFiles move that file away and opens a new database in the same folder. The order
 * matters there: the failed database is closed before its file is moved, and the move comes before
 * the fresh open.
 */
#include "app/startup_failure_report.h"

#include "core/database/app_database.h"
#include "core/database/connection/database_errors.h"
#include "core/database/connection/database_file_locator.h"
#include "core/security/playlist_credential_cipher.h"

#include "task_wait.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// Creates the parent folders first, as the database path may lie in folders that do not exist yet.
// The ASSERT ends only this helper, not the calling test, though the failure is still recorded.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened reads as empty, the same as an empty file; where the difference
// matters, the test asks QFile::exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(StartupFailureReport, EachCauseHasItsOwnAdviceAndNamesTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("orvik_player.sqlite"));
    struct Case {
        std::function<StartupFailureReport()> report;
        StartupFailureCause cause;
        bool canMoveAside;
    };
    // Takes the base class by reference, so the report has to find the cause from the exception's
    // real type and its SQLite code.
    const auto of = [&](const std::exception &error) { return StartupFailureReport::of(error, QStringLiteral("technical"), path); };
    const std::vector<Case> cases = {
        {[&] { return of(DatabaseTooNewException(61, 60)); }, StartupFailureCause::databaseTooNew, true},
        {[&] { return of(SqliteException(QStringLiteral("not a database"), SQLITE_NOTADB)); }, StartupFailureCause::databaseCorrupt, true},
        {[&] { return of(SqliteException(QStringLiteral("malformed"), SQLITE_CORRUPT)); }, StartupFailureCause::databaseCorrupt, true},
        {[&] { return of(SqliteException(QStringLiteral("cannot open"), SQLITE_CANTOPEN)); }, StartupFailureCause::databaseCannotOpen, true},
        {[&] { return of(SqliteException(QStringLiteral("readonly"), SQLITE_READONLY)); }, StartupFailureCause::dataFolderReadOnly, false},
        {[&] { return of(AppException(QStringLiteral("Cannot create the database folder"), QStringLiteral("STORAGE_ERROR"))); },
         StartupFailureCause::dataFolderReadOnly, false},
        {[&] { return of(std::runtime_error("Invalid API key format")); }, StartupFailureCause::other, false},
    };
    QSet<QString> texts;
    for (const Case &entry : cases) {
        const StartupFailureReport report = entry.report();
        SCOPED_TRACE(int(entry.cause));
        EXPECT_EQ(report.cause, entry.cause);
        EXPECT_EQ(report.canMoveAside(), entry.canMoveAside);
        // The path appears in the report only when the cause has to do with the database or its
        // folder; for any other cause it stays empty.
        EXPECT_EQ(report.filePath, entry.cause == StartupFailureCause::other ? QString() : path);
        EXPECT_EQ(report.errorText, "technical");
        EXPECT_FALSE(report.causeText().isEmpty());
        texts.insert(report.causeText());
    }
    // Seven cases but five causes: damaged and read-only come up twice each. Five distinct texts
    // therefore mean that no two causes share their advice.
    EXPECT_EQ(texts.size(), 5);
}

// A file that is no database is refused by the real open, named as damaged, and kept aside whole with its
// journal; the next open then starts with a new file.
TEST(StartupFailureReport, ADamagedFileIsNamedAndKeptAside)
{
    QTemporaryDir documents;
    const QString path = DatabaseFileLocator(documents.path()).targetPath();
    const QByteArray garbage(8192, 'x');
    writeFile(path, garbage);
    writeFile(path + QStringLiteral("-wal"), "journal");
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    std::optional<StartupFailureReport> report;
    {
        // The block limits the life of the database, so that it is closed and gone before its file
        // is moved.
        AppDatabase db(AppDatabase::Options{.cipher = cipher, .documentsDirectory = documents.path()});
        try {
            ::waitFor(db.query(QStringLiteral("SELECT 1")));
        } catch (const std::exception &error) {
            // Reached only when the query throws. An open that accepted the garbage would leave
            // the report empty and fail the assertion below.
            report = StartupFailureReport::of(error, QString::fromUtf8(error.what()), path);
        }
        ::waitFor(db.close());
    }
    ASSERT_TRUE(report);
    EXPECT_EQ(report->cause, StartupFailureCause::databaseCorrupt);
    EXPECT_EQ(readFile(path), garbage) << "a refused file is left untouched";

    const QString aside = StartupFailureFiles::moveAside(path, QDateTime(QDate(2026, 12, 19), QTime(20, 5), Qt::UTC));
    // The suffix is the given time as date and time of day: 19 December 2026, 20:05:00 becomes
    // 20261219-200500.
    EXPECT_EQ(aside, path + QStringLiteral(".aside-20261219-200500"));
    EXPECT_EQ(readFile(aside), garbage);
    // The journal takes the new base name and keeps its own ending, so database and journal still
    // belong together by name.
    EXPECT_EQ(readFile(aside + QStringLiteral("-wal")), "journal");
    EXPECT_FALSE(QFile::exists(path));
    // Nothing is left at the path, so a second move has nothing to do and says so with an empty
    // name.
    EXPECT_TRUE(StartupFailureFiles::moveAside(path, QDateTime::currentDateTimeUtc()).isEmpty());

    AppDatabase fresh(AppDatabase::Options{.cipher = cipher, .documentsDirectory = documents.path()});
    EXPECT_EQ(::waitFor(fresh.query(QStringLiteral("SELECT 1"))).size(), 1u);
    ::waitFor(fresh.close());
}
