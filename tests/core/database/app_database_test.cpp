/*
 * Drives AppDatabase through real files in a temporary folder: opening, job order, transactions,
 * change announcements, watched queries and closing. Jobs go to the database's own thread and
 * their results come back through the caller's event loop, so a test has to turn that loop before
 * it can see an announcement or an update. Several tests queue an empty read as a barrier, since
 * jobs run in the order they were queued.
 */
#include "database_test_support.h"

#include "core/database/connection/database_errors.h"
#include "core/database/watched_query.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

TEST_F(DatabaseTest, ConstructionWithoutACipherFailsBeforeAnyFileWork)
{
    try {
        // The constructor itself throws, so the line after it is reached only if the check for a
        // cipher is gone.
        AppDatabase database({.cipher = nullptr, .documentsDirectory = folder.path()});
        FAIL() << "constructed without a cipher";
    } catch (const CredentialCipherException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("The database needs a credential cipher"));
    }
    EXPECT_FALSE(QFile::exists(databasePath()));
}

// Start-up opens the file before it loads the key (whether a new key may be made depends on what the
// file holds), and a damaged key store leaves the cipher without one: the database still serves.
TEST_F(DatabaseTest, OpensWithACipherThatHasNoKeyYet)
{
    // This cipher is never initialized, so it holds no key when the database opens.
    auto keyless = std::make_shared<PlaylistCredentialCipher>();
    AppDatabase database({.cipher = keyless, .documentsDirectory = folder.path()});
    EXPECT_EQ(::waitFor(database.query(QStringLiteral("SELECT 1"))).size(), 1u);
    ::waitFor(database.close());
}

TEST_F(DatabaseTest, OpensLazilyWithTheConnectionSettings)
{
    // Getting the object does not touch the disk; the first query creates the file, which the
    // checks before and after it show.
    AppDatabase &database = db();
    EXPECT_FALSE(QFile::exists(databasePath()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 1")).integer(), 1);
    EXPECT_TRUE(QFile::exists(databasePath()));

    // These settings, apart from the journal mode and the version, belong to a connection and not
    // to the file, so they have to be applied at each opening. A negative cache_size counts KiB,
    // not pages.
    const std::vector<std::pair<QString, SqlValue>> expected = {
        {QStringLiteral("journal_mode"), QStringLiteral("wal")},
        {QStringLiteral("secure_delete"), 1},
        {QStringLiteral("busy_timeout"), 5000},
        {QStringLiteral("cache_size"), -16000},
        {QStringLiteral("synchronous"), 1},
        {QStringLiteral("temp_store"), 2},
        {QStringLiteral("foreign_keys"), 1},
        {QStringLiteral("user_version"), AppDatabase::kSchemaVersion},
    };
    for (const auto &[pragma, value] : expected)
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA ") + pragma), value) << pragma.toStdString();
    (void)database;
}

TEST_F(DatabaseTest, JobsRunInOrderOffTheCallerThreadAndResolveOnIt)
{
    QThread *caller = QThread::currentThread();
    // The jobs append to this list without a lock, which works because they run one after the
    // other; the test reads it once every task has been awaited.
    std::vector<int> order;
    std::vector<QCoro::Task<QThread *>> tasks;
    // The twenty tasks are collected before the first is awaited, so their order comes from the
    // database queue and not from the test waiting between them.
    for (int i = 0; i < 20; ++i)
        tasks.push_back(db().read([i, &order](DbSession &) {
            order.push_back(i);
            return QThread::currentThread();
        }));
    for (auto &task : tasks)
        EXPECT_NE(::waitFor(std::move(task)), caller);

    // The closure is a temporary that lives to the end of this statement. waitFor() returns before
    // that, so the captured references stay valid while the coroutine is suspended.
    QThread *resumedOn = nullptr;
    ::waitFor([&]() -> QCoro::Task<> {
        co_await db().read([](DbSession &) {});
        resumedOn = QThread::currentThread();
    }());
    EXPECT_EQ(resumedOn, caller);
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
}

TEST_F(DatabaseTest, AWriteIsOneTransaction)
{
    const qint64 profile = addProfile();
    // The insert succeeds and the statement after it fails. The exception leaves the job and takes
    // the insert back with it, so just the profile added before remains.
    EXPECT_THROW(::waitFor(db().write([&](DbSession &s) {
                     s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Second")));
                     s.execute(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
                 })),
                 SqliteException);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM profiles")).integer(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT id FROM profiles")).integer(), profile);
}

TEST_F(DatabaseTest, ASavepointUndoesOnlyItsOwnPart)
{
    ::waitFor(db().write([](DbSession &s) {
        s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kept")));
        // The exception is caught inside the job, after the savepoint has been undone. If it left
        // the job, the whole write would be rolled back, "Kept" included.
        EXPECT_THROW(s.savepoint([&] {
            s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Undone")));
            throw AppException(QStringLiteral("part failed"));
        }),
                     AppException);
        // savepoint() hands back what its function returns. The id is 2 because the undone row
        // gave its id back: "Kept" has 1, "Undone" briefly had 2, and "Also" takes 2 again.
        EXPECT_EQ(s.savepoint([&] {
            return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Also")));
        }),
                  2);
    }));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name) FROM profiles")).toText(), QStringLiteral("Kept,Also"));
}

TEST_F(DatabaseTest, AnnouncesChangedTablesAfterCommitWithTheirCascades)
{
    const qint64 profile = addProfile();
    const qint64 playlist = addPlaylist(profile);
    // Let the set-up's own announcements arrive first: a job runs only after the ones before it.
    ::waitFor(db().read([](DbSession &) { return 0; }));
    QCoreApplication::processEvents();
    // The spy starts after the set-up's signals have been delivered, or they would be counted with
    // the first change.
    QSignalSpy changes(&db(), &AppDatabase::tablesChanged);
    // Everything announced since the last call; announcements arrive through the event loop.
    auto announced = [&] {
        // The wait ends at the first signal or after 50 ms. Signals that came in earlier, while a
        // write was awaited, are already in the spy and are read as well.
        changes.wait(50);
        QSet<QString> tables;
        // One write may be announced in one signal or in several; joining the sets makes the
        // checks independent of that.
        for (const QList<QVariant> &signal : std::as_const(changes))
            tables.unite(signal.at(0).value<QSet<QString>>());
        changes.clear();
        return tables;
    };

    addChannel(profile, playlist, QStringLiteral("One"));
    EXPECT_EQ(announced(), QSet<QString>{QStringLiteral("channels")});

    ::waitFor(db().write([](DbSession &s) { s.execute(QStringLiteral("DELETE FROM hidden_categories")); }));
    EXPECT_TRUE(announced().isEmpty()) << "a delete that removed nothing announces nothing";

    ::waitFor(db().write([](DbSession &s) { s.remove<PlaylistsTable>(); }));
    // Deleting the playlists removes rows in other tables through foreign keys. Those tables must
    // be announced too, or a query watching channels would go on showing deleted rows.
    const QSet<QString> afterPlaylistDelete = announced();
    for (const char *table : {"playlists", "channels", "movies", "series", "seasons", "episodes", "programs",
                              "playlist_metadatas", "epg_sources", "playlist_orders"})
        EXPECT_TRUE(afterPlaylistDelete.contains(QLatin1String(table))) << table;
    // A cascade runs from parent to child, so the profile that owned the playlist is untouched.
    EXPECT_FALSE(afterPlaylistDelete.contains(QStringLiteral("profiles")));

    // The delete does remove rows before the exception, so this shows that changes are held back
    // until the commit.
    EXPECT_THROW(::waitFor(db().write([](DbSession &s) {
                     s.execute(QStringLiteral("DELETE FROM profiles"));
                     throw AppException(QStringLiteral("abandoned"));
                 })),
                 AppException);
    EXPECT_TRUE(announced().isEmpty()) << "a rolled-back write announces nothing";
}

TEST_F(DatabaseTest, WatchedQueryRunsOncePerTurnOfChanges)
{
    QSignalSpy changes(&db(), &AppDatabase::tablesChanged);
    addProfile();
    // The set-up's own announcement arrives first, so that only the changes below reach the query.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 10000));
    // The query names the tables it depends on; a change to another table does not run it again.
    WatchedQuery<qint64> watched(db(), {QStringLiteral("profiles")}, [](DbSession &s) {
        return s.scalar(QStringLiteral("SELECT COUNT(*) FROM profiles")).integer();
    });
    QSignalSpy updates(&watched, &WatchedQueryBase::updated);
    watched.start();
    // The first update comes from start() itself, so the counts below begin at 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return updates.count() == 1; }, 10000));
    EXPECT_EQ(watched.value(), 1);

    // The signals are emitted by hand with no write behind them, all within one turn of the event
    // loop. The five must lead to a single new read, which makes two updates in total, and the one
    // for channels must add none.
    for (int i = 0; i < 5; ++i)
        emit db().tablesChanged({QStringLiteral("profiles")});
    emit db().tablesChanged({QStringLiteral("channels")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return updates.count() >= 2; }, 10000));
    // A second run would start on the next turn and read behind it: one more turn of the loop and of the
    // database queue would show it.
    QCoreApplication::processEvents();
    ::waitFor(db().read([](DbSession &) { return 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(updates.count(), 2);

    // A real write reaches the query by the same path, and this time the value changes from 1 to
    // 2.
    addProfile(QStringLiteral("Kids"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watched.value() == 2; }, 10000));
}

TEST_F(DatabaseTest, AWatchedQueryDeletedWhileItReadsDropsTheAnswer)
{
    addProfile();
    auto watched = std::make_unique<WatchedQuery<std::vector<Profile>>>(
        db(), QStringList{QStringLiteral("profiles")}, [](DbSession &s) {
            // The pause keeps the read busy on the database thread while the test deletes the
            // query that asked for it.
            QThread::msleep(50);
            return s.select<ProfilesTable>();
        });
    watched->start();
    // One turn of the loop lets a read that start() has scheduled get under way before the query
    // is deleted.
    QCoreApplication::processEvents();
    watched.reset();
    // The read ends after the query has gone; nothing writes into it.
    ::waitFor(db().read([](DbSession &) { return 0; }));
    // The late answer would arrive through the event loop, so the loop has to run for a moment for
    // a wrong delivery to show itself.
    QTest::qWait(20);
}

TEST_F(DatabaseTest, RefusesAFileOfANewerVersionAndLeavesItUntouched)
{
    // SqliteConnection is used directly here, so the folder has to exist before it opens the file.
    QDir().mkpath(QFileInfo(databasePath()).absolutePath());
    {
        // The scope closes this connection before the bytes are read, so that the copy is of a
        // finished file.
        SqliteConnection newer(databasePath());
        newer.execute(QStringLiteral("CREATE TABLE future (x)"));
        newer.execute(QStringLiteral("PRAGMA user_version = %1").arg(AppDatabase::kSchemaVersion + 1));
    }
    QFile file(databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // The version has to be checked before any setting is applied: switching the journal mode to
    // WAL alone would rewrite bytes in the file's header.
    try {
        scalar(QStringLiteral("SELECT 1"));
        FAIL() << "a newer file was opened";
    } catch (const DatabaseTooNewException &error) {
        EXPECT_EQ(error.fileVersion(), AppDatabase::kSchemaVersion + 1);
        EXPECT_TRUE(error.message().contains(QLatin1String("newer version")));
    }
    // The comparison waits until the database is closed, so that a write made on closing would be
    // caught too.
    closeDatabase();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// At shutdown a holder may still write after the database closed: the job fails, the file stays shut,
// and what was queued before the close is kept.
TEST_F(DatabaseTest, AJobAfterCloseFailsWithoutOpeningTheFileAgain)
{
    addProfile(QStringLiteral("Kept"));
    // The write is handed over before close() but awaited after it, so its result has to outlast
    // the closing.
    QCoro::Task<qint64> queued = db().write(
        [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Queued"))); });
    ::waitFor(db().close());
    EXPECT_GT(::waitFor(std::move(queued)), 0);
    // SQLite removes the "-wal" file when the last connection closes cleanly, so its absence shows
    // that the file is shut.
    EXPECT_FALSE(QFile::exists(databasePath() + QStringLiteral("-wal")));

    try {
        ::waitFor(db().write([](DbSession &s) {
            return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Late")));
        }));
        FAIL() << "a write after close was reported as done";
    } catch (const DatabaseClosedException &error) {
        EXPECT_EQ(error.code(), QStringLiteral("DATABASE_CLOSED"));
    }
    EXPECT_THROW(::waitFor(db().query(QStringLiteral("SELECT 1"))), DatabaseClosedException);
    EXPECT_FALSE(QFile::exists(databasePath() + QStringLiteral("-wal"))) << "the file was opened again";

    // Lets go of the closed database, so that the next query opens the file afresh and reads what
    // was really stored.
    closeDatabase();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(name) FROM profiles ORDER BY id")).toText(), QStringLiteral("Kept,Queued"));
}
