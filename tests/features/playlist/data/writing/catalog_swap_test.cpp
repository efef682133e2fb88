/*
 * Runs a CatalogSwap over a channels table of stored rows and checks that the rows, the full-text
 * index and the triggers agree afterwards. Both tests push the same mixed sequence of writes
 * through the swap: one commits it under a small and a large announced size, the other throws at
 * its end and expects the old state back. The fixture refills the table and records the row ids,
 * which the write sequence then addresses by position.
 */
#include "core/database/database_test_support.h"

#include "core/database/connection/database_errors.h"
#include "features/playlist/data/writing/catalog_swap.h"

namespace {

// The announced sizes are chosen against this: 33 writes are fewer than the 100 rows, 1000 are ten
// times as many.
constexpr int kStoredChannels = 100;

class CatalogSwapTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        profile = addProfile();
        playlist = addPlaylist(profile);
        storeChannels();
    }

    // Empties the table before filling it, so ids[i] is the row named "Stored<i>" and nothing from
    // an earlier round remains.
    void storeChannels()
    {
        ::waitFor(db().write([](DbSession &s) { s.execute(QStringLiteral("DELETE FROM channels")); }));
        ids.clear();
        for (int i = 0; i < kStoredChannels; ++i)
            ids.push_back(addChannel(profile, playlist, QStringLiteral("Stored%1").arg(i)));
    }

    // Counts rows whose indexed text holds the word. Whole words match, whatever their case:
    // "stored1" finds "Stored1" but not "Stored10".
    qint64 matches(const QString &query)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM channels_fts WHERE channels_fts MATCH ?"), {query}).integer();
    }

    // Fails when the full-text index holds anything else than the text of the rows.
    void expectIndexMatchesRows()
    {
        EXPECT_NO_THROW(::waitFor(db().write([](DbSession &s) {
            // With rank 1, FTS5 compares the index with the content table and not just with
            // itself. A difference makes the statement fail, which surfaces here as an exception.
            s.execute(QStringLiteral("INSERT INTO channels_fts(channels_fts, rank) VALUES ('integrity-check', 1)"));
        })));
    }

    qint64 profile = 0;
    qint64 playlist = 0;
    std::vector<qint64> ids;
};

// Renames, removals and additions in every order a swap may write them: a row renamed twice, renamed
// and then removed, a row added and then renamed, added and then removed, and a change that leaves the
// indexed columns alone.
qint64 writeMixedChanges(DbSession &s, qint64 profile, qint64 playlist, const std::vector<qint64> &ids)
{
    const auto rename = [&s](qint64 id, const QString &name) {
        s.execute(QStringLiteral("UPDATE channels SET name = ? WHERE id = ?"), {name, id});
    };
    for (int i = 0; i < 10; ++i)
        rename(ids[size_t(i)], QStringLiteral("Renamed%1").arg(i));
    // This row goes from Stored0 to Renamed0 to Twice, so only the last name may remain in the
    // index.
    rename(ids[0], QStringLiteral("Twice"));
    // The loop has just renamed this row to Renamed1, and that newer text is what the removal must
    // take out of the index.
    s.execute(QStringLiteral("DELETE FROM channels WHERE id = ?"), {ids[1]});
    for (int i = 20; i < 30; ++i)
        s.execute(QStringLiteral("DELETE FROM channels WHERE id = ?"), {ids[size_t(i)]});
    s.execute(QStringLiteral("UPDATE channels SET logo = 'l' WHERE id = ?"), {ids[40]});
    std::vector<qint64> added;
    for (int i = 0; i < 10; ++i) {
        auto values = ChannelsCompanion::insert(profile, playlist, QStringLiteral("Added%1").arg(i), QStringLiteral("http://n/%1").arg(i));
        // A word shared by all ten added rows: one of them is removed below, so a search for it
        // finds 9.
        values.group = QStringLiteral("Fresh");
        added.push_back(s.insert(values));
    }
    rename(added[0], QStringLiteral("Changed"));
    s.execute(QStringLiteral("DELETE FROM channels WHERE id = ?"), {added[1]});
    return 33;
}

} // namespace

TEST_F(CatalogSwapTest, FullTextIndexFollowsTheSwapWhetherRebuiltOrGivenTheChanges)
{
    // A few writes against the stored rows take the changes alone; most of the table, a rebuild.
    for (const qint64 announced : {qint64(33), qint64(10 * kStoredChannels)}) {
        SCOPED_TRACE(announced);
        // The first round leaves a "Later" row and renamed rows behind; without a refill the
        // second round would count two matches for "later".
        storeChannels();
        CatalogSwap swap;
        swap.writes(QStringLiteral("channels"), announced);
        // The lambda reads ids through this when the swap runs it, so ids must not change before
        // the commit has finished.
        swap.add(QStringLiteral("live"), [this](DbSession &s) { return writeMixedChanges(s, profile, playlist, ids); });
        ::waitFor(swap.commit(db()));

        expectIndexMatchesRows();
        EXPECT_EQ(matches(QStringLiteral("twice")), 1);
        EXPECT_EQ(matches(QStringLiteral("changed")), 1);
        EXPECT_EQ(matches(QStringLiteral("renamed2")), 1);
        EXPECT_EQ(matches(QStringLiteral("renamed1")), 0) << "renamed, then removed";
        EXPECT_EQ(matches(QStringLiteral("added1")), 0) << "added, then removed";
        EXPECT_EQ(matches(QStringLiteral("fresh")), 9);
        EXPECT_EQ(matches(QStringLiteral("stored25")), 0);
        // SQLite lists temporary tables and triggers here, so zero means that the swap dropped its
        // own.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master")).integer(), 0) << "no note is left behind";

        // The ordinary triggers are back: a later write reaches the index at once.
        addChannel(profile, playlist, QStringLiteral("Later"));
        EXPECT_EQ(matches(QStringLiteral("later")), 1);
    }
}

TEST_F(CatalogSwapTest, FailedSwapLeavesRowsIndexAndTriggersAsTheyWere)
{
    CatalogSwap swap;
    swap.writes(QStringLiteral("channels"), 33);
    swap.add(QStringLiteral("live"), [this](DbSession &s) -> qint64 {
        writeMixedChanges(s, profile, playlist, ids);
        // Thrown after all the changes were written, so the whole sequence has to be undone.
        throw SqliteException(QStringLiteral("disk full"), 13);
    });
    EXPECT_THROW(::waitFor(swap.commit(db())), SqliteException);

    expectIndexMatchesRows();
    // Had the writes stayed, the count would be 100 - 11 removed + 9 added = 98.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM channels")).integer(), kStoredChannels);
    // The sequence renames and then removes this row, so finding its first name shows that the
    // index went back too.
    EXPECT_EQ(matches(QStringLiteral("stored1")), 1);
    EXPECT_EQ(matches(QStringLiteral("renamed0")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master")).integer(), 0);
    addChannel(profile, playlist, QStringLiteral("Later"));
    EXPECT_EQ(matches(QStringLiteral("later")), 1);
}
