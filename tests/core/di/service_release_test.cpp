#include "core/database/connection/database_errors.h"
#include "core/database/database_test_support.h"
#include "core/di/service_locator.h"

#include <QStringList>

namespace {

// A service that reads the database when a timer of its own fires, with no guard of its own: it is
// safe only if no answer reaches it after it has ended.
struct GuideLoader {
    explicit GuideLoader(QStringList &log) : log(log) {}
    ~GuideLoader() { log << QStringLiteral("loader ended"); }

    // Takes no `this` after the wait, so that a late answer shows in the log rather than as a crash.
    static QCoro::Task<> reload(AppDatabase *db, QStringList *log)
    {
        try {
            co_await db->query(QStringLiteral("SELECT 1"));
            *log << QStringLiteral("reloaded");
        } catch (const DatabaseClosedException &) {
            *log << QStringLiteral("reload refused");
        }
    }

    QStringList &log;
};

} // namespace

// The loader's timer fires while the database closes at shutdown: the refusal reaches the loader before
// it ends, not in a later turn of the event loop, after it is freed.
TEST_F(DatabaseTest, AJobAskedForWhileTheDatabaseClosesIsAnsweredBeforeItsServiceEnds)
{
    QStringList log;
    ServiceLocator locator;
    locator.registerSingleton<AppDatabase>(std::shared_ptr<AppDatabase>(openDatabase()), {},
                                           [](AppDatabase &db) -> QCoro::Task<> { co_await db.close(); });
    AppDatabase &db = locator.get<AppDatabase>();
    locator.registerSingleton<GuideLoader>(std::make_shared<GuideLoader>(log));
    ::waitFor(GuideLoader::reload(&db, &log));

    QCoro::Task<> release = locator.reset();
    QCoro::Task<> late = GuideLoader::reload(&db, &log);
    ::waitFor(std::move(release));
    ::waitFor(std::move(late));

    EXPECT_EQ(log, QStringList({"reloaded", "reload refused", "loader ended"}));
}
