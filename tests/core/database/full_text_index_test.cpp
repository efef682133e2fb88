#include "database_test_support.h"
#include "log_capture.h"

#include "core/database/connection/database_errors.h"
#include "core/database/schema/fts_schema.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"

namespace {
class FullTextTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        profile = addProfile();
        playlist = addPlaylist(profile);
    }

    qint64 matches(const QString &fts, const QString &query)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1 MATCH ?").arg(fts), {query}).integer();
    }

    qint64 triggerCount()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'")).integer();
    }

    void dropTriggers()
    {
        ::waitFor(db().write([](DbSession &s) {
            for (const QString &name : FtsSchema::allTriggerNames())
                s.execute(QLatin1String("DROP TRIGGER IF EXISTS ") + name);
        }));
    }

    qint64 profile = 0;
    qint64 playlist = 0;
};

SqliteException damage()
{
    return SqliteException(QStringLiteral("database disk image is malformed"), AppDatabase::kFtsDamageCode);
}
} // namespace

TEST_F(FullTextTest, FollowsInsertsUpdatesAndDeletesOfEveryContentTable)
{
    struct Case {
        QString fts;
        QString table;
        QString groupColumn;
        std::function<qint64(DbSession &)> insert;
    };
    const Case cases[] = {
        {QStringLiteral("channels_fts"), QStringLiteral("channels"), QStringLiteral("\"group\""),
         [&](DbSession &s) {
             auto values =
                 ChannelsCompanion::insert(profile, playlist, QStringLiteral("Café Crème"), QStringLiteral("u"));
             values.group = QStringLiteral("Cuisine");
             return s.insert(values);
         }},
        {QStringLiteral("movies_fts"), QStringLiteral("movies"), QStringLiteral("\"group\""),
         [&](DbSession &s) {
             auto values =
                 MoviesCompanion::insert(profile, playlist, QStringLiteral("Café Crème"), QStringLiteral("u"));
             values.group = QStringLiteral("Cuisine");
             return s.insert(values);
         }},
        {QStringLiteral("series_fts"), QStringLiteral("series"), QStringLiteral("group_title"),
         [&](DbSession &s) {
             auto values = SeriesCompanion::insert(profile, playlist, QStringLiteral("Café Crème"));
             values.groupTitle = QStringLiteral("Cuisine");
             return s.insert(values);
         }},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.table.toStdString());
        const qint64 id = ::waitFor(db().write(entry.insert));
        EXPECT_EQ(matches(entry.fts, QStringLiteral("cafe")), 1) << "diacritics are folded";
        EXPECT_EQ(matches(entry.fts, QStringLiteral("cuisine")), 1);

        ::waitFor(
            db().execute(QStringLiteral("UPDATE %1 SET logo = 'http://logo' WHERE id = ?").arg(entry.table), {id}));
        EXPECT_EQ(matches(entry.fts, QStringLiteral("creme")), 1);

        ::waitFor(db().execute(QStringLiteral("UPDATE %1 SET name = 'Thé Vert', %2 = 'Boissons' WHERE id = ?")
                                   .arg(entry.table, entry.groupColumn),
                               {id}));
        EXPECT_EQ(matches(entry.fts, QStringLiteral("cafe")), 0);
        EXPECT_EQ(matches(entry.fts, QStringLiteral("the AND boissons")), 1);

        ::waitFor(db().execute(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(entry.table), {id}));
        EXPECT_EQ(matches(entry.fts, QStringLiteral("the")), 0);
    }
}

TEST_F(FullTextTest, RebuildRestoresTheTriggersAndIndexesRowsWrittenWithoutThem)
{
    dropTriggers();
    addChannel(profile, playlist, QStringLiteral("Bulk One"));
    EXPECT_EQ(matches(QStringLiteral("channels_fts"), QStringLiteral("bulk")), 0);

    QStringList done;
    ::waitFor(db().rebuildFtsIndexesAndRestoreTriggers([&](const QString &name) { done << name; }));
    EXPECT_EQ(done, (QStringList{QStringLiteral("channels_fts"), QStringLiteral("movies_fts"),
                                 QStringLiteral("series_fts")}));
    EXPECT_EQ(triggerCount(), 9);
    EXPECT_EQ(matches(QStringLiteral("channels_fts"), QStringLiteral("bulk")), 1);

    dropTriggers();
    ::waitFor(db().repairFtsIndexes());
    EXPECT_EQ(triggerCount(), 0) << "a repair rebuilds the indexes and leaves detached tables detached";
}

TEST_F(FullTextTest, ADamagedIndexIsRebuiltAndTheStatementRetriedOnce)
{
    for (int i = 0; i < 50; ++i)
        addChannel(profile, playlist, QStringLiteral("Sport %1").arg(i));
    ::waitFor(
        db().execute(QStringLiteral("UPDATE channels_fts_data SET block = randomblob(length(block)) WHERE id > 10")));

    LogCapture log;
    int runs = 0;
    const qint64 found = ::waitFor(db().repairingFtsIndexes(QStringLiteral("search"), [&] {
        ++runs;
        return db().read([](DbSession &s) {
            return s.scalar(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH 'sport'"))
                .integer();
        });
    }));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(found, 50);
    EXPECT_EQ(log.linesContaining(QStringLiteral("FTS index damaged during search (code 267)")).size(), 1);

    runs = 0;
    EXPECT_THROW(::waitFor(db().repairingFtsIndexes(QStringLiteral("always"),
                                                    [&]() -> QCoro::Task<> {
                                                        ++runs;
                                                        throw damage();
                                                        co_return;
                                                    })),
                 SqliteException);
    EXPECT_EQ(runs, 2) << "one repair, no second one";

    for (const int code : {11, 2067}) {
        runs = 0;
        EXPECT_THROW(::waitFor(db().repairingFtsIndexes(QStringLiteral("other"),
                                                        [&]() -> QCoro::Task<> {
                                                            ++runs;
                                                            throw SqliteException(
                                                                QStringLiteral("not an index problem"), code);
                                                            co_return;
                                                        })),
                     SqliteException);
        EXPECT_EQ(runs, 1) << code;
    }
}

TEST(FullTextDamageTest, RecognisesDamageAlsoBehindAFailedRollback)
{
    const auto wrapped = [](std::exception_ptr cause) {
        return std::make_exception_ptr(FailedRollbackException(std::move(cause), QStringLiteral("cannot rollback")));
    };
    EXPECT_TRUE(AppDatabase::isFtsIndexDamage(std::make_exception_ptr(damage())));
    EXPECT_TRUE(AppDatabase::isFtsIndexDamage(wrapped(std::make_exception_ptr(damage()))));
    EXPECT_FALSE(
        AppDatabase::isFtsIndexDamage(wrapped(std::make_exception_ptr(SqliteException(QStringLiteral("x"), 11)))));
    EXPECT_FALSE(AppDatabase::isFtsIndexDamage(std::make_exception_ptr(SqliteException(QStringLiteral("x"), 11))));
    EXPECT_FALSE(AppDatabase::isFtsIndexDamage(std::make_exception_ptr(std::runtime_error("x"))));
}
