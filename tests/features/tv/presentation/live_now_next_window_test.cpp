// The now/next window of the channel list: where it starts for the rows on screen, which channels it
// asks the guide for, and that rows keep their programmes while a moved window loads; the batches behind
// it, read through the memory cache; and the banner's pair of the selected channel from the guide store.
#include "features/tv/presentation/live_now_next_window.h"

#include "core/database/tables/profiles_table.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/epg/data/store/epg_repository_now_next_reader.h"
#include "features/epg/providers/epg_channel_now_next.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/tv/providers/live_tv_providers_fixture.h"

#include <QCoro/QCoroSignal>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Only the channel and the title are filled in, since these tests tell programmes apart by title
// and never look at their times.
Program programme(qint64 channelId, const QString &title)
{
    Program value;
    value.channelId = channelId;
    value.title = title;
    return value;
}

// Answers "Now <id>" for every channel asked for; while held, answers wait for `release`.
class ScriptedNowNextReader final : public EpgNowNextReader {
    Q_OBJECT

public:
    // The set has no fixed order, so its ids are sorted before they are recorded and can be
    // compared with a plain list. The request is recorded before any waiting, so a test can see
    // what was asked while the answer is still held back. Each pair has a current programme and no
    // next one.
    QCoro::Task<QHash<qint64, NowNextPair>> getNowNextForChannels(QSet<qint64> ids, std::optional<qint64> profileId) override
    {
        QList<qint64> sorted(ids.begin(), ids.end());
        std::sort(sorted.begin(), sorted.end());
        asked.append(sorted);
        profiles.append(profileId);
        // The flag is looked at once per request: one that arrives while it is set sleeps until
        // the signal, one that arrives later is answered without waiting.
        if (held)
            co_await qCoro(this, &ScriptedNowNextReader::released);
        QHash<qint64, NowNextPair> pairs;
        for (const qint64 id : sorted)
            pairs.insert(id, NowNextPair{programme(id, QStringLiteral("Now %1").arg(id)), std::nullopt});
        co_return pairs;
    }
    void release()
    {
        // The flag is cleared before the signal goes out, so a reader that wakes up and asks again
        // at once is not held a second time.
        held = false;
        emit released();
    }

    bool held = false;
    // One entry per request, appended together with the entry in `profiles`, so the number of
    // entries counts the reads that got past the cache.
    QList<QList<qint64>> asked;
    QList<std::optional<qint64>> profiles;

signals:
    void released();
};

// Both ends are included, so 1 to 50 gives fifty ids; a `from` above `to` gives an empty list.
QList<qint64> range(qint64 from, qint64 to)
{
    QList<qint64> ids;
    for (qint64 id = from; id <= to; ++id)
        ids.append(id);
    return ids;
}

// The id is set as the row's first channel and no programme channel is given, so a row asks under
// its own id unless a test changes that.
QList<AggregatedChannel> rowsWithIds(const QList<qint64> &ids)
{
    QList<AggregatedChannel> rows;
    for (const qint64 id : ids) {
        AggregatedChannel row;
        row.firstChannelId = id;
        row.name = QStringLiteral("Channel %1").arg(id);
        rows.append(row);
    }
    return rows;
}

class LiveNowNextWindowTest : public LiveTvProvidersTest {
protected:
    LiveNowNextWindowTest()
    {
        // The reader is a member of this fixture, so the shared pointer handed to the locator has
        // a deleter that does nothing; an ordinary one would delete the member a second time.
        serviceLocator().registerSingleton<EpgNowNextReader>(std::shared_ptr<EpgNowNextReader>(&reader, [](EpgNowNextReader *) {}));
    }
    // A row without a pair and a pair without a current programme both give an empty string, which
    // the tests read as "nothing shown for this channel".
    QString nowTitleOf(const LiveNowNextWindow &window, qint64 id) const
    {
        AggregatedChannel row;
        row.firstChannelId = id;
        const std::optional<NowNextPair> pair = window.pairFor(row);
        return pair && pair->now ? pair->now->title : QString();
    }

    ScriptedNowNextReader reader;
};

} // namespace

// The expected starts fit a window of 50 rows that stays put while the rows on screen are well
// inside it. Otherwise the spare rows are split evenly before and after: 40..49 leaves 40 spare,
// so the start is 40 - 20 = 20, and 65..69 leaves 45, so it is 65 - 22 = 43. The result stays
// between 0 and count - 50, hence 70 at the end of 120 rows.
TEST(LiveTvNowNextWindowStart, TheWindowMovesOnlyNearItsEdgesAndThenCentresTheRowsOnScreen)
{
    struct Case {
        int count, start, first, last, expected;
    };
    // Around a start of 20 the window covers 20..69. Five rows to spare on either side (25..34 or
    // 60..64) keep it, while two before (22..31) or none after (65..69) move it. A list no longer
    // than the window starts at 0, and so does a screen that shows more rows than the window
    // holds.
    const Case cases[] = {
        {120, 0, 10, 19, 0},   {120, 0, 40, 49, 20},  {120, 20, 22, 31, 2},  {120, 20, 25, 34, 20},
        {120, 20, 60, 64, 20}, {120, 20, 65, 69, 43}, {120, 70, 110, 119, 70}, {120, 90, 0, 9, 0},
        {50, 0, 40, 49, 0},    {30, 7, 20, 29, 0},    {120, 0, 0, 119, 0},   {120, 500, 115, 119, 70},
    };
    for (const Case &c : cases)
        EXPECT_EQ(liveTvNowNextWindowStart(c.count, c.start, c.first, c.last), c.expected)
            << c.count << " rows, start " << c.start << ", on screen " << c.first << ".." << c.last;
}

TEST(LiveNowNextWindowQuery, RowsAskForTheirProgrammeChannelElseTheirOwnIdOnceSortedAndAboveZero)
{
    QList<AggregatedChannel> rows = rowsWithIds({9, 3, 0, -2, 3, 12});
    // The first and last rows, 9 and 12, now both point to channel 40, so neither own id may
    // appear in the query and 40 may appear only once. The repeated 3 also collapses, and 0 and -2
    // are dropped, which leaves 3 and 40.
    rows[0].programmeChannelId = 40;
    rows[5].programmeChannelId = 40;
    const NowNextQuery query = LiveNowNextWindow::buildNowNextQuery(rows, 4);
    EXPECT_EQ(query.channelIds, (QList<qint64>{3, 40}));
    EXPECT_EQ(query.profileId, 4);
    // A profile id of 0 stands for no profile and becomes an empty optional instead of being
    // passed on as an id.
    EXPECT_EQ(LiveNowNextWindow::buildNowNextQuery(rows, 0).profileId, std::nullopt);
    // Queries are used as provider keys, so the same channels in another order must compare equal.
    EXPECT_EQ(NowNextQuery({5, 1}, 2), NowNextQuery({1, 5}, 2));
}

TEST_F(LiveNowNextWindowTest, ScrollingMovesTheWindowAndRowsKeepTheirProgrammesUntilTheNewWindowAnswers)
{
    enter(profileId);
    LiveNowNextWindow window(*container);
    int syncs = 0;
    QObject::connect(&window, &LiveNowNextWindow::syncRequested, [&] { ++syncs; });

    // Handing over the rows asks for one sync, and the first window is loaded without any report
    // of what is on screen.
    window.watchRows(rowsWithIds(range(1, 120)));
    EXPECT_EQ(syncs, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nowTitleOf(window, 1).isEmpty(); }));
    ASSERT_EQ(reader.asked.size(), 1);
    EXPECT_EQ(reader.asked.constFirst(), range(1, 50));
    EXPECT_EQ(reader.profiles.constFirst(), profileId);
    EXPECT_EQ(nowTitleOf(window, 50), QStringLiteral("Now 50"));
    EXPECT_TRUE(nowTitleOf(window, 51).isEmpty());

    window.syncToItemsOnScreen(std::pair{10, 19});
    EXPECT_EQ(window.windowStart(), 0);
    EXPECT_EQ(reader.asked.size(), 1);

    // Holding the reader keeps the moved window in its loading state, so the old pairs can be
    // checked before the new answer comes.
    reader.held = true;
    window.syncToItemsOnScreen(std::pair{40, 49});
    EXPECT_EQ(window.windowStart(), 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.asked.size() == 2; }));
    // Start 20 covers ids 21 to 70, because ids run one ahead of row positions. Ids 21 to 50 were
    // read with the first window, so only 51 to 70 are asked for.
    EXPECT_EQ(reader.asked.back(), range(51, 70)) << "the cache still holds the rest of the window";
    EXPECT_EQ(nowTitleOf(window, 5), QStringLiteral("Now 5")) << "the old window's pairs stay while the new one loads";
    reader.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nowTitleOf(window, 70).isEmpty(); }));
    // Channel 5 lies before the moved window, so its pair goes once the new answer has replaced
    // the old one.
    EXPECT_TRUE(nowTitleOf(window, 5).isEmpty());

    // With no rows reported on screen there is nothing to centre on, and the window keeps its
    // place instead of going back to 0.
    window.syncToItemsOnScreen(std::nullopt);
    EXPECT_EQ(window.windowStart(), 20);
}

TEST_F(LiveNowNextWindowTest, ALeadingItemIsLeftOutOfTheWindowArithmetic)
{
    enter(profileId);
    LiveNowNextWindow window(*container);
    // The second argument is the number of items ahead of the channel rows. Positions on screen
    // count those items too, so items 41..50 are rows 40..49 and give the same start of 20 as
    // without a leading item.
    window.watchRows(rowsWithIds(range(1, 120)), 1);
    window.syncToItemsOnScreen(std::pair{0, 0});
    EXPECT_EQ(window.windowStart(), 0) << "only the leading item is on screen";
    window.syncToItemsOnScreen(std::pair{41, 50});
    EXPECT_EQ(window.windowStart(), 20);
}

TEST_F(LiveNowNextWindowTest, BatchesReadOnlyWhatTheCacheLacksUntilItsEntriesAgeOrTheGuideRefreshes)
{
    enter(profileId);
    const auto first = container->listen(epgNowNextBatchProvider, NowNextQuery({1, 2}, profileId));
    ::waitFor(first->current().task());
    // Two of the three channels are already cached, so only 3 is read, yet the answer must still
    // join cached and new pairs into three.
    const auto wider = container->listen(epgNowNextBatchProvider, NowNextQuery({1, 2, 3}, profileId));
    ::waitFor(wider->current().task());
    EXPECT_EQ(reader.asked, (QList<QList<qint64>>{{1, 2}, {3}}));
    EXPECT_EQ(wider->value()->size(), 3);

    // One second past the 60 s limit, so 2 and 3 are asked for again along with 4, which was never
    // read.
    clock.advance(61s);
    const auto later = container->listen(epgNowNextBatchProvider, NowNextQuery({2, 3, 4}, profileId));
    ::waitFor(later->current().task());
    EXPECT_EQ(reader.asked.back(), (QList<qint64>{2, 3, 4})) << "entries older than 60 s are read again";

    reader.asked.clear();
    bumpEpgRefreshTrigger(*container);
    ::waitFor(later->current().task());
    // Three batches are still listened to, and which of them reads a shared channel depends on the
    // order they run in. The requests are therefore joined and sorted before comparing; a channel
    // read twice would show up as a duplicate.
    QList<qint64> reread;
    for (const QList<qint64> &ids : reader.asked)
        reread += ids;
    std::sort(reread.begin(), reread.end());
    EXPECT_EQ(reread, (QList<qint64>{1, 2, 3, 4})) << "a refresh empties the cache and every batch reads again";
    // An empty query has its empty answer at once, so the value is read without waiting for a
    // task.
    EXPECT_TRUE(container->listen(epgNowNextBatchProvider, NowNextQuery({}, profileId))->value()->isEmpty());
}

// One channel's holders read that channel alone for the active profile, past the batches' cache, and
// again when the guide refreshes or the profile changes; the current programme is the pair's now.
TEST_F(LiveNowNextWindowTest, OneChannelsHoldersReadItAloneAndAgainOnARefreshOrAnotherProfile)
{
    enter(profileId);
    const auto batch = container->listen(epgNowNextBatchProvider, NowNextQuery({7}, profileId));
    ::waitFor(batch->current().task());
    const auto pair = container->listen(nowNextForChannelProvider, qint64(7));
    const auto current = container->listen(currentProgramProvider, qint64(7));
    ::waitFor(pair->current().task());
    // The second entry is the single channel's own read. `current` is listened to as well but adds
    // no third read, because it takes its programme from the pair.
    EXPECT_EQ(reader.asked, (QList<QList<qint64>>{{7}, {7}})) << "not served from the batches' cache";
    EXPECT_EQ(reader.profiles.back(), std::optional<qint64>(profileId));
    ASSERT_TRUE(current->value());
    EXPECT_EQ(current->value()->title, QStringLiteral("Now 7"));

    reader.held = true;
    bumpEpgRefreshTrigger(*container);
    // Two earlier reads plus one from the batch and one from the pair. No wait is needed before
    // counting, since the reader records a request before it suspends.
    EXPECT_EQ(reader.asked.size(), 4) << "the batch and the channel read again";
    reader.release();
    ::waitFor(pair->current().task());
    EXPECT_EQ(pair->value()->now->title, QStringLiteral("Now 7"));

    const qint64 other = ::waitFor(db->write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Other"))); }));
    // The batch still names the first profile in its query, so a last read under the new profile
    // can only come from the single channel's provider.
    enter(other);
    ::waitFor(pair->current().task());
    EXPECT_EQ(reader.profiles.back(), std::optional<qint64>(other));
}

TEST_F(LiveTvProvidersTest, TheFocusedPairComesFromTheGuideStoreForTheChannelThatCarriesTheProgrammes)
{
    EpgRepository guide(EpgRepository::Dependencies{.db = *db, .client = backendClient, .clock = clock});
    EpgRepositoryNowNextReader reader(guide);
    // This test puts the real reader over the guide store in place of a scripted one; the test
    // body owns it, so the locator's pointer must not delete it.
    serviceLocator().registerSingleton<EpgNowNextReader>(std::shared_ptr<EpgNowNextReader>(&reader, [](EpgNowNextReader *) {}));
    const qint64 playlist = addPlaylist();
    addLiveRows(playlist, {{QStringLiteral("Arte"), QStringLiteral("Culture")}, {QStringLiteral("Arte HD"), QStringLiteral("Culture")}});
    enter(profileId);
    const qint64 arte = count(QStringLiteral("SELECT id FROM channels WHERE name = 'Arte'"));
    const qint64 arteHd = count(QStringLiteral("SELECT id FROM channels WHERE name = 'Arte HD'"));
    const QDateTime now = clock.now();
    // Times are offsets in minutes from the fake clock, so a show from -10 to 20 is running now
    // and one from 20 to 50 comes next.
    const auto show = [&](const QString &title, int fromMinutes, int toMinutes) {
        return EpgProgramInput{.title = title, .start = now.addSecs(fromMinutes * 60), .end = now.addSecs(toMinutes * 60)};
    };
    ProgramsByChannel programmes{
        {arte, {show(QStringLiteral("Karambolage"), -10, 20), show(QStringLiteral("Tracks"), 20, 50)}},
        {arteHd, {show(QStringLiteral("Metropolis"), -5, 25)}}};
    ::waitFor(guide.replaceProgramsForChannels(profileId, std::move(programmes)));

    const auto focused = container->listen(focusedChannelNowNextProvider);
    // Sets the selected channel and the record of where its programmes come from, which are two
    // separate providers, then waits for a pair. The channel carries only its id, as the lookup
    // needs no more.
    const auto select = [&](qint64 id, std::optional<ChannelProgrammeSource> source) {
        Channel channel;
        channel.id = id;
        container->read(selectedChannelProvider)->setValue(channel);
        container->read(selectedChannelProgrammeSourceProvider)->setValue(source);
        EXPECT_TRUE(QTest::qWaitFor([&] { return focused->value().has_value(); }));
    };
    // The record belongs to the selected channel and names Arte as the carrier, so Arte's two
    // shows appear although Arte HD has a show of its own.
    select(arteHd, ChannelProgrammeSource{arteHd, arte});
    EXPECT_EQ(focused->nowTitle(), QStringLiteral("Karambolage"));
    EXPECT_EQ(focused->nextTitle(), QStringLiteral("Tracks"));
    // The record now belongs to Arte while Arte HD is selected. It is passed over and the
    // channel's own id is used, which has one running show and nothing after it.
    select(arteHd, ChannelProgrammeSource{arte, arte});
    EXPECT_EQ(focused->nowTitle(), QStringLiteral("Metropolis")) << "a record of another channel is not followed";
    EXPECT_TRUE(focused->nextTitle().isEmpty());
    container->read(selectedChannelProvider)->setValue(std::nullopt);
    EXPECT_FALSE(focused->value().has_value());
}

#include "live_now_next_window_test.moc"
