/*
 * Checks when the engine's task store replaces its file on disk, and what is read back after saves
 * that succeed, change nothing that matters, or fail. Records are built in memory, saved as a
 * whole list, loaded again and compared as short texts. The saves in a test build on one another,
 * because whether a save writes depends on what was stored before it.
 */
#include "features/downloads/data/engine/engine_task_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

EngineTaskRecord record(const QString &taskId, EngineTaskStatus status)
{
    return EngineTaskRecord{EngineTask{.taskId = taskId,
                                       .url = QUrl(QStringLiteral("http://provider.test/movie/user/secret/%1.mkv").arg(taskId)),
                                       .filename = taskId + QStringLiteral(".mkv"),
                                       .directory = QStringLiteral("downloads")},
                            status};
}

// Turns records into texts such as "t1=paused", so a single list comparison covers ids, statuses
// and order.
QStringList statusesOf(const QList<EngineTaskRecord> &records)
{
    QStringList statuses;
    for (const EngineTaskRecord &stored : records)
        statuses.append(stored.task.taskId + QLatin1Char('=') + EngineTaskStatusText::name(stored.status));
    return statuses;
}

} // namespace

// A change that a next start reads as the records already stored (a queued task that runs, one waiting
// to retry) leaves the file as it was; any other change replaces it.
TEST(EngineTaskStoreTest, RewritesTheFileOnlyForChangesANextStartTellsApart)
{
    QTemporaryDir home;
    const QString path = QDir(home.path()).filePath(QStringLiteral(".engine/tasks.json"));
    EngineTaskStore store(path);
    ASSERT_TRUE(store.save({record(QStringLiteral("t1"), EngineTaskStatus::enqueued)}));

    struct Step {
        const char *what;
        QList<EngineTaskRecord> saved;
        QStringList stored;
    };
    // Order matters, as each step is saved over the one before. Running saved over enqueued still
    // reads back as enqueued, but running saved over paused reads back as running, since there the
    // file had to change.
    const QList<Step> steps{
        {"runs", {record(QStringLiteral("t1"), EngineTaskStatus::running)}, {QStringLiteral("t1=enqueued")}},
        {"waits to retry", {record(QStringLiteral("t1"), EngineTaskStatus::waitingToRetry)}, {QStringLiteral("t1=enqueued")}},
        {"pauses", {record(QStringLiteral("t1"), EngineTaskStatus::paused)}, {QStringLiteral("t1=paused")}},
        {"resumes", {record(QStringLiteral("t1"), EngineTaskStatus::running)}, {QStringLiteral("t1=running")}},
        {"is joined",
         {record(QStringLiteral("t1"), EngineTaskStatus::running), record(QStringLiteral("t2"), EngineTaskStatus::enqueued)},
         {QStringLiteral("t1=running"), QStringLiteral("t2=enqueued")}},
        {"ends", {record(QStringLiteral("t2"), EngineTaskStatus::enqueued)}, {QStringLiteral("t2=enqueued")}},
        {"all end", {}, {}},
    };
    for (const Step &step : steps) {
        ASSERT_TRUE(store.save(step.saved)) << step.what;
        // A new store on the same path knows nothing of the earlier saves, so these statuses come
        // from the file.
        EXPECT_EQ(statusesOf(EngineTaskStore(path).load()), step.stored) << step.what;
    }
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".new")));
    // The mask keeps the group and other read bits, and both must be off.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// A store that cannot write its file says so and keeps the last one it wrote; the next save tries again.
TEST(EngineTaskStoreTest, AFailedWriteKeepsThePreviousFileAndIsTriedAgain)
{
    QTemporaryDir home;
    const QString path = QDir(home.path()).filePath(QStringLiteral(".engine/tasks.json"));
    EngineTaskStore store(path);
    ASSERT_TRUE(store.save({record(QStringLiteral("t1"), EngineTaskStatus::enqueued)}));
    // A folder where the file being written goes.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".new")));
    EXPECT_FALSE(store.save({record(QStringLiteral("t1"), EngineTaskStatus::paused)}));
    EXPECT_EQ(statusesOf(store.load()), QStringList{QStringLiteral("t1=enqueued")});
    ASSERT_TRUE(QDir(path + QStringLiteral(".new")).removeRecursively());
    // The same records as in the failed save. A store that had taken them as written would see no
    // change here, skip the write and leave t1=enqueued in the file.
    EXPECT_TRUE(store.save({record(QStringLiteral("t1"), EngineTaskStatus::paused)}));
    EXPECT_EQ(statusesOf(store.load()), QStringList{QStringLiteral("t1=paused")});
}
