// A refresh writes a stored row when, and only when, the list gives one of its columns another value
// than the row holds now (also when the row was changed since the last refresh); what the list does not
// give, such as the metadata TMDB filled in, stays.
#include "features/playlist/data/writing/catalog_reconciler.h"

#include "features/playlist/data/repository_database_fixture.h"
#include "features/playlist/data/writing/catalog_swap.h"

#include <functional>

namespace {

// The logo address is made from the name, so another name passed here changes two columns. A test
// that wants one column to differ changes the field on a finished channel instead.
Channel entry(const QString &name, const QString &streamUrl, const QString &group, qint64 duration)
{
    Channel channel;
    channel.name = name;
    channel.streamUrl = streamUrl;
    channel.group = group;
    channel.logo = QStringLiteral("http://p.test/logo/") + name + QStringLiteral(".png");
    channel.duration = duration;
    return channel;
}

// Fills the guide and catch-up fields, so that the cases below replace a value already stored; the
// TMDB id is left unset.
Channel liveChannel()
{
    Channel channel = entry(QStringLiteral("TF1"), QStringLiteral("http://p.test/live/u/p/101.ts"), QStringLiteral("News"),
                            Channel::kLiveDuration);
    channel.tvgId = QStringLiteral("tf1.fr");
    channel.epgChannelId = QStringLiteral("tf1.guide");
    channel.originalName = QStringLiteral("FR | TF1 HD");
    channel.catchupType = QStringLiteral("xc");
    channel.catchupDays = 3;
    channel.catchupSource = QStringLiteral("http://p.test/timeshift/{start}/101.ts");
    return channel;
}

// Gives no TMDB id, rating or added time, so a refresh with it shows what happens to columns the
// list says nothing about.
Channel movie()
{
    return entry(QStringLiteral("Inception"), QStringLiteral("http://p.test/movie/u/p/201.mkv"), QStringLiteral("Films"), 8880);
}

class CatalogReconcilerTest : public RepositoryDatabaseTest {
protected:
    CatalogReconcilerTest()
        : knownKeys(*db)
        , reconciler(*db, knownKeys)
    {
    }

    // Plans the list against what the source stores and swaps it in; gives the writes the plan counted.
    qint64 refresh(qint64 playlistId, const Channel &entry) { return refresh(playlistId, QList<Channel>{entry}); }
    // Plans, commits, then reports the commit to the reconciler. The list must not be empty, and
    // its first entry alone picks the live or the movie plan, so one call must not mix the two
    // kinds.
    qint64 refresh(qint64 playlistId, const QList<Channel> &entries)
    {
        const ChannelRange list = ChannelRange::of(entries);
        const std::shared_ptr<CatalogWritePlan> plan = entries.front().isLive()
                                                           ? ::waitFor(reconciler.planLive(playlistId, profileId, list))
                                                           : ::waitFor(reconciler.planMovies(playlistId, profileId, list));
        CatalogSwap swap;
        swap.writes(QLatin1String(plan->table()), plan->writes());
        // The step runs with the session of the commit, after this line, so it holds its own share
        // of the plan.
        swap.add(QStringLiteral("rows"), [plan](DbSession &s) { return qint64(plan->apply(s).updated); });
        ::waitFor(swap.commit(*db));
        // Comes after the commit has finished, so the reconciler hears of rows that are already
        // stored.
        reconciler.written(playlistId);
        // Counts rows, not columns: a new, a changed and a removed row are one write each, so a
        // row replaced by another counts as two.
        return plan->writes();
    }

    // The column is pasted into the SQL, so it may be an expression such as a COALESCE or several
    // columns joined; a column named group needs its quotes because that is an SQL keyword. Unless
    // exactly one row is found the text tells how many, such as "<0 rows>", and the comparison
    // fails showing it.
    QString stored(qint64 playlistId, const QString &table, const QString &column)
    {
        const SqlRows found = rows(QStringLiteral("SELECT %1 FROM %2 WHERE playlist_id = ?").arg(column, table), {playlistId});
        return found.size() == 1 ? found.front().at(0).toText() : QStringLiteral("<%1 rows>").arg(found.size());
    }

    // Declared before the reconciler, which receives it: members are built in declaration order,
    // whatever the initialiser list says.
    CatalogKnownKeys knownKeys;
    CatalogReconciler reconciler;
};

struct ColumnCase {
    const char *what;
    Channel entry;
    // Applied to a copy of the entry, between two refreshes of the same playlist.
    std::function<void(Channel &)> change;
    const char *table;
    const char *column;
    const char *expected;
};

// Four refreshes per case give 1, 0, 1 and 0 writes: the row is created, found unchanged, changed,
// then found unchanged again. The equal id and the single write show an update in place; a removal
// with a new row would count two.
TEST_F(CatalogReconcilerTest, AColumnTheListChangesAloneIsWrittenOnceAndTheRowKeepsItsId)
{
    // The address case changes the account part and keeps 101.ts, and the row is still recognised.
    // A live logo the list no longer gives is cleared to NULL, which COALESCE makes visible. A new
    // film logo is written to the poster as well.
    const std::vector<ColumnCase> cases = {
        {"name", liveChannel(), [](Channel &c) { c.name = QStringLiteral("TF1 Séries"); }, "channels", "name", "TF1 Séries"},
        {"address", liveChannel(), [](Channel &c) { c.streamUrl = QStringLiteral("http://p.test/live/u/q/101.ts"); }, "channels",
         "stream_url", "http://p.test/live/u/q/101.ts"},
        {"group", liveChannel(), [](Channel &c) { c.group = QStringLiteral("Infos"); }, "channels", "\"group\"", "Infos"},
        {"logo", liveChannel(), [](Channel &c) { c.logo = QString(); }, "channels", "COALESCE(logo, 'none')", "none"},
        {"guide id", liveChannel(), [](Channel &c) { c.tvgId = QStringLiteral("tf1.be"); }, "channels", "tvg_id", "tf1.be"},
        {"guide channel", liveChannel(), [](Channel &c) { c.epgChannelId = QStringLiteral("tf1.other"); }, "channels",
         "epg_channel_id", "tf1.other"},
        {"TMDB id", liveChannel(), [](Channel &c) { c.tmdbId = QStringLiteral("42"); }, "channels", "tmdb_id", "42"},
        {"original name", liveChannel(), [](Channel &c) { c.originalName = QStringLiteral("TF1"); }, "channels", "original_name",
         "TF1"},
        {"catch-up type", liveChannel(), [](Channel &c) { c.catchupType = QStringLiteral("shift"); }, "channels", "catchup_type",
         "shift"},
        {"catch-up days", liveChannel(), [](Channel &c) { c.catchupDays = 7; }, "channels", "catchup_days", "7"},
        {"catch-up source", liveChannel(), [](Channel &c) { c.catchupSource = QStringLiteral("http://p.test/t/101.ts"); },
         "channels", "catchup_source", "http://p.test/t/101.ts"},
        {"film name", movie(), [](Channel &c) { c.name = QStringLiteral("Inception (2010)"); }, "movies", "name", "Inception (2010)"},
        {"film group", movie(), [](Channel &c) { c.group = QStringLiteral("Science-fiction"); }, "movies", "\"group\"",
         "Science-fiction"},
        {"film length", movie(), [](Channel &c) { c.duration = 8890; }, "movies", "duration", "8890"},
        {"film logo, with the poster", movie(), [](Channel &c) { c.logo = QStringLiteral("http://p.test/logo/new.jpg"); }, "movies",
         "logo || ' ' || poster_path", "http://p.test/logo/new.jpg http://p.test/logo/new.jpg"},
        {"film TMDB id", movie(), [](Channel &c) { c.tmdbId = QStringLiteral("27205"); }, "movies", "tmdb_id", "27205"},
        {"film rating", movie(), [](Channel &c) { c.rating = 8.5; }, "movies", "rating", "8.5"},
        {"film added time", movie(), [](Channel &c) { c.createdAt = QDateTime::fromSecsSinceEpoch(1700000000); }, "movies",
         "added_at", "1700000000"},
    };
    for (const ColumnCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A playlist of its own per case keeps rows of earlier cases out of the counts and out of
        // stored().
        const qint64 playlistId = addPlaylist();
        const QString table = QLatin1String(c.table);
        ASSERT_EQ(refresh(playlistId, c.entry), 1);
        const QString id = stored(playlistId, table, QStringLiteral("id"));
        EXPECT_EQ(refresh(playlistId, c.entry), 0);

        Channel changed = c.entry;
        c.change(changed);
        EXPECT_EQ(refresh(playlistId, changed), 1);
        EXPECT_EQ(stored(playlistId, table, QLatin1String(c.column)), QString::fromUtf8(c.expected));
        EXPECT_EQ(stored(playlistId, table, QStringLiteral("id")), id);
        EXPECT_EQ(refresh(playlistId, changed), 0);
    }
}

TEST_F(CatalogReconcilerTest, ARowChangedSinceTheLastRefreshIsComparedAsItIsNow)
{
    const qint64 playlistId = addPlaylist();
    refresh(playlistId, liveChannel());
    // Two columns of the one row are changed, yet the refresh counts a single write because it
    // counts rows.
    execute(QStringLiteral("UPDATE channels SET \"group\" = 'Elsewhere', catchup_days = NULL"));

    EXPECT_EQ(refresh(playlistId, liveChannel()), 1);
    // Joining with NULL gives NULL in SQL, so this text also proves that catchup_days has its
    // value again.
    EXPECT_EQ(stored(playlistId, QStringLiteral("channels"), QStringLiteral("\"group\" || ' ' || catchup_days")), "News 3");
}

// The poster differs from the list's logo here, but the stored logo still equals it, so nothing is
// written. The poster follows the logo only when the logo itself changes.
TEST_F(CatalogReconcilerTest, WhatTmdbFilledInStaysWhenTheListGivesNone)
{
    const qint64 playlistId = addPlaylist();
    refresh(playlistId, movie());
    execute(QStringLiteral("UPDATE movies SET tmdb_id = '27205', rating = 8.8, overview = 'Dreams', "
                           "poster_path = 'https://tmdb.test/inception.jpg'"));

    EXPECT_EQ(refresh(playlistId, movie()), 0);
    // One NULL among the four would make the whole text NULL, so a single comparison covers them
    // all.
    const QString kept = QStringLiteral("tmdb_id || ' ' || rating || ' ' || overview || ' ' || poster_path");
    EXPECT_EQ(stored(playlistId, QStringLiteral("movies"), kept), "27205 8.8 Dreams https://tmdb.test/inception.jpg");
}

// A list long enough to be keyed over several cores, each channel listed twice far apart: the first
// listing makes the row and the second completes its catch-up, as in a short list.
TEST_F(CatalogReconcilerTest, AChannelListedAgainFarDownTheListCompletesTheFirstListing)
{
    constexpr int kChannels = 6000;
    QList<Channel> list;
    for (int i = 0; i < 2 * kChannels; ++i) {
        // Entry 6000 is channel 0 again, entry 6001 channel 1, and so on: the two listings of a
        // channel lie 6000 entries apart.
        const int number = i % kChannels;
        // The second listing has another group, so a row that took its group from there would show
        // up as "Again".
        Channel channel = entry(QStringLiteral("Channel %1").arg(number), QStringLiteral("http://p.test/live/u/p/%1.ts").arg(number),
                                i < kChannels ? QStringLiteral("First") : QStringLiteral("Again"), Channel::kLiveDuration);
        if (i >= kChannels) {
            channel.catchupType = QStringLiteral("xc");
            channel.catchupDays = 2;
        }
        list.append(channel);
    }
    const qint64 playlistId = addPlaylist();

    // 12000 entries make 6000 rows, one write each.
    EXPECT_EQ(refresh(playlistId, list), kChannels);
    // A row counts here only if it has the group of the first listing and the catch-up of the
    // second.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ? AND \"group\" = 'First' AND catchup_type = 'xc' "
                                   "AND catchup_days = 2"),
                    {playlistId}),
              kChannels);
    EXPECT_EQ(refresh(playlistId, list), 0);
    // Entry 10321 is the second listing of channel 4321. The first gives no catch-up days, so the
    // 5 must reach the row through the merge, as one write.
    list[kChannels + 4321].catchupDays = 5;
    EXPECT_EQ(refresh(playlistId, list), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT catchup_days FROM channels WHERE name = 'Channel 4321'")), 5);
}

// A stored list read in several pages: rows gone, changed or kept in every page, and new entries,
// come out as in a short list, each kept row with its id.
TEST_F(CatalogReconcilerTest, AListStoredOverSeveralPagesIsComparedRowByRow)
{
    constexpr int kChannels = 4500;
    const auto channelAt = [](int number, const QString &group) {
        return entry(QStringLiteral("Channel %1").arg(number), QStringLiteral("http://p.test/live/u/p/%1.ts").arg(number), group,
                     Channel::kLiveDuration);
    };
    QList<Channel> list;
    for (int i = 0; i < kChannels; ++i)
        list.append(channelAt(i, QStringLiteral("First")));
    const qint64 playlistId = addPlaylist();
    ASSERT_EQ(refresh(playlistId, list), kChannels);
    // Channel 4499 stays in the revised list with its group unchanged (4499 % 7 is 5 and 4499 % 5
    // is 4), so its id must be the same after the refresh.
    const qint64 idOfLast = count(QStringLiteral("SELECT id FROM channels WHERE name = 'Channel 4499'"));

    QList<Channel> revised;
    for (int i = 0; i < kChannels; ++i) {
        // Drops channels 3, 10, 17 and so on, which spreads the gaps over the whole stored list.
        if (i % 7 == 3)
            continue;
        revised.append(channelAt(i, i % 5 == 1 ? QStringLiteral("Moved") : QStringLiteral("First")));
    }
    for (int i = kChannels; i < kChannels + 10; ++i)
        revised.append(channelAt(i, QStringLiteral("New")));
    // Counts the numbers below 4500 that leave 3 when divided by 7: 4503 / 7 rounds down to 643.
    const qint64 gone = (kChannels + 3) / 7;
    // Counted from the list, not computed as a fifth of 4500, because some of those channels were
    // dropped: 31 leaves 1 by 5 and also 3 by 7. That makes 900 - 128 = 772.
    const qint64 moved = std::count_if(revised.cbegin(), revised.cend(), [](const Channel &c) { return c.group == QLatin1String("Moved"); });

    // 643 removed, 772 moved and 10 new rows give 1425 writes; the 3085 others must cost none.
    EXPECT_EQ(refresh(playlistId, revised), gone + moved + 10);
    const auto inGroup = [&](const char *group) {
        return count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ? AND \"group\" = ?"), {playlistId, QString::fromLatin1(group)});
    };
    EXPECT_EQ(inGroup("Moved"), moved);
    EXPECT_EQ(inGroup("New"), 10);
    EXPECT_EQ(inGroup("First"), kChannels - gone - moved);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'Channel 3'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT id FROM channels WHERE name = 'Channel 4499'")), idOfLast);
    EXPECT_EQ(refresh(playlistId, revised), 0);
}

// A stored row is keyed by its source item id when that id is not blank, by its other key columns
// otherwise, whatever blank it holds; the entries here carry no source item id of their own, so a row
// keyed by its id is gone from the list and one keyed by its other columns is found again.
TEST_F(CatalogReconcilerTest, AStoredRowIsKeyedByItsSourceItemIdOnlyWhenThatIdIsNotBlank)
{
    struct Case {
        const char *what;
        SqlValue sourceItemId;
        // 0 means the row was found and left alone, 1 that it was found and rewritten, 2 that it
        // was removed and a new row added.
        qint64 writes;
    };
    // NULL is what the list gives, so nothing differs. A blank text still leads to the same row
    // but differs from NULL, hence one write; the no-break space counts as blank too. A lone sign
    // is not blank and keys the row by itself.
    const std::vector<Case> cases = {
        {"none", SqlValue(), 0},
        {"empty", SqlValue(QString()), 1},
        {"spaces", SqlValue(QStringLiteral("   ")), 1},
        {"tab and line end", SqlValue(QStringLiteral("\t\n")), 1},
        {"no-break space", SqlValue(QStringLiteral("\u00a0")), 1},
        {"a sign alone", SqlValue(QStringLiteral("-")), 2},
        {"digits", SqlValue(QStringLiteral("101")), 2},
        {"digits among spaces", SqlValue(QStringLiteral(" 101 ")), 2},
        {"a letter", SqlValue(QStringLiteral("x")), 2},
    };
    for (const Channel &listed : {liveChannel(), movie()}) {
        const QString table = listed.isLive() ? QStringLiteral("channels") : QStringLiteral("movies");
        Channel withoutId = listed;
        // The last part of this address has no number, unlike the 101.ts and 201.mkv of the
        // helpers, so the entry stays without an id. Both kinds use the same address.
        withoutId.streamUrl = QStringLiteral("http://p.test/stream/u/p/tf1.ts");
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(table, QLatin1String(c.what)).toStdString());
            const qint64 playlistId = addPlaylist();
            ASSERT_EQ(refresh(playlistId, withoutId), 1);
            const QString id = stored(playlistId, table, QStringLiteral("id"));
            // The table name goes in as text because SQL cannot bind names; the values are bound.
            execute(QStringLiteral("UPDATE %1 SET source_item_id = ? WHERE playlist_id = ?").arg(table), {c.sourceItemId, playlistId});

            EXPECT_EQ(refresh(playlistId, withoutId), c.writes);
            // With two writes the row is a new one, so its id must differ; with fewer it must be
            // the old id.
            EXPECT_EQ(stored(playlistId, table, QStringLiteral("id")) == id, c.writes < 2);
            // Whatever the id was, one refresh settles the row: the next finds nothing left to
            // write.
            EXPECT_EQ(refresh(playlistId, withoutId), 0);
        }
    }
}

} // namespace
