/*
 * Exercises the guide repository against a test database with a fixed clock and fake channel
 * offsets. Programmes are stored per source, a merge combines the sources by priority into the
 * published programs table, and queries read that table and shift times by channel offset. Direct
 * writes can also fill the published table without a merge. The fixture counts refresh events, so
 * the tests can tell a write that changed something from one that did not. Events are processed
 * before they are counted.
 */
#include "features/epg/data/store/epg_offsets_source.h"
#include "features/epg/data/store/epg_repository.h"

#include "fake_epg_offsets.h"
#include "features/epg/epg_test_support.h"

#include <QCoreApplication>

namespace {

// Fixed noon in UTC, so retention edges and "now" do not depend on the day or time zone of the
// run.
const QDateTime kNow(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);

QDateTime at(int hour, int minute = 0)
{
    return QDateTime(kNow.date(), QTime(hour, minute), Qt::UTC);
}

// Each programme lasts one hour from its start, so starts one hour apart touch without
// overlapping.
ProgramsByChannel inputs(qint64 channel, const std::vector<std::pair<QDateTime, QString>> &starts)
{
    std::vector<EpgProgramInput> list;
    for (const auto &[start, title] : starts)
        list.push_back({title, std::nullopt, start, start.addSecs(3600), std::nullopt, std::nullopt});
    return {{channel, list}};
}

} // namespace

class EpgGuideStoreTest : public EpgDatabaseTest {
protected:
    EpgGuideStoreTest()
    {
        clock.setNow(kNow);
        channel = addChannel(QStringLiteral("TF1"), QStringLiteral("tf1.fr"));
        other = addChannel(QStringLiteral("M6"), QStringLiteral("m6.fr"));
        QObject::connect(&repository, &EpgRepository::refreshEvents, [this](int) { ++events; });
    }
    // Without an argument the whole profile is rebuilt; with a set, only those channels. Events
    // are processed afterwards so that queued refresh notifications reach the counter before a
    // test reads it.
    void merge(std::optional<QSet<qint64>> channels = std::nullopt)
    {
        ::waitFor(repository.rebuildMergedPrograms(profileId, std::move(channels)));
        QCoreApplication::processEvents();
    }

    HttpClient client;
    FakeEpgOffsets offsets;
    // Declared after the client and the offsets it refers to, since members are destroyed in
    // reverse order and the repository must go first.
    EpgRepository repository{{.db = *db, .client = client, .offsets = &offsets, .clock = clock}};
    qint64 channel = 0;
    qint64 other = 0;
    int events = 0;
};

TEST_F(EpgGuideStoreTest, TheHigherPrioritySourceWinsAndTheOtherFillsItsGaps)
{
    const qint64 main = addSource(0, true, QStringLiteral("Main"));
    const qint64 backup = addSource(1, true, QStringLiteral("Backup"));
    addSourceProgram(main, channel, at(20), at(21), QStringLiteral("Main 20"));
    addSourceProgram(main, channel, at(22), at(23), QStringLiteral("Main 22"));
    // Overlaps Main 20 between 20:30 and 21:00, so it is dropped whole, not trimmed. Backup 21
    // fits the gap from 21:00 to 22:00 exactly, because touching edges are no overlap.
    addSourceProgram(backup, channel, at(20, 30), at(21, 30), QStringLiteral("Backup 20:30"));
    addSourceProgram(backup, channel, at(21), at(22), QStringLiteral("Backup 21"));
    addSourceProgram(backup, channel, at(22, 30), at(23, 30), QStringLiteral("Backup 22:30"));
    // The edges of the retention window: ending exactly 7 days ago or starting exactly in 2 days is out.
    addSourceProgram(main, channel, kNow.addDays(-7).addSecs(-3600), kNow.addDays(-7), QStringLiteral("Too old"));
    // Ends one second inside the window. It starts at 11:30 seven days earlier, hence "Just
    // kept@11:30" below.
    addSourceProgram(main, channel, kNow.addDays(-7).addSecs(-1800), kNow.addDays(-7).addSecs(1), QStringLiteral("Just kept"));
    addSourceProgram(main, channel, kNow.addDays(2), kNow.addDays(2).addSecs(3600), QStringLiteral("Too far"));

    merge();
    EXPECT_EQ(published(channel),
              (QStringList{"Just kept@11:30", "Main 20@20:00", "Backup 21@21:00", "Main 22@22:00"}));
    EXPECT_EQ(events, 1);
    auto ids = [this] {
        QList<qint64> found;
        for (const SqlRow &row : rows(QStringLiteral("SELECT id FROM programs ORDER BY start")))
            found.append(row.at(0).integer());
        return found;
    };
    const QList<qint64> idsBefore = ids();

    // The same merge again changes nothing: no write, no event, the row ids stay.
    merge();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(ids(), idsBefore);

    // A disabled source leaves the published table at the next merge of its channels.
    ::waitFor(db->execute(QStringLiteral("UPDATE epg_sources SET enabled = 0 WHERE id = ?"), {main}));
    merge(QSet<qint64>{channel});
    // Once Main is out, Backup 20:30 runs until 21:30 and shuts out Backup 21 from the same
    // source: the earlier start wins.
    EXPECT_EQ(published(channel), (QStringList{"Backup 20:30@20:30", "Backup 22:30@22:30"}));
    EXPECT_EQ(events, 2);

    // With every source disabled a full rebuild empties the profile's published programmes.
    ::waitFor(db->execute(QStringLiteral("UPDATE epg_sources SET enabled = 0")));
    merge();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM programs")), 0);
    EXPECT_EQ(events, 3);
}

TEST_F(EpgGuideStoreTest, EqualRequestsShareAWaitingRunAndLargeScopesAreReadInGroups)
{
    const qint64 source = addSource(0);
    QSet<qint64> many;
    for (int i = 0; i < 130; ++i) {
        const qint64 id = addChannel(QStringLiteral("Channel %1").arg(i), QStringLiteral("c%1").arg(i));
        addSourceProgram(source, id, at(20), at(21), QStringLiteral("Show"));
        many.insert(id);
    }
    // QCoro tasks start when called, not when awaited. All five are requested before any wait, so
    // the second is still pending when the third, equal as a set whatever its order, arrives and
    // joins it.
    QCoro::Task<> running = repository.rebuildMergedPrograms(profileId, many);
    QCoro::Task<> first = repository.rebuildMergedPrograms(profileId, QSet<qint64>{3, 1});
    QCoro::Task<> same = repository.rebuildMergedPrograms(profileId, QSet<qint64>{1, 3});
    QCoro::Task<> nothing = repository.rebuildMergedPrograms(profileId, QSet<qint64>{});
    QCoro::Task<> noProfile = repository.rebuildMergedPrograms(0);
    ::waitFor(std::move(running));
    ::waitFor(std::move(first));
    ::waitFor(std::move(same));
    ::waitFor(std::move(nothing));
    ::waitFor(std::move(noProfile));

    const EpgMergeMetrics &metrics = repository.mergeMetrics();
    EXPECT_EQ(metrics.requested, 5);
    // The large scope and the shared pair are the two runs. The empty scope and profile 0 are
    // counted as requests but execute nothing.
    EXPECT_EQ(metrics.executed, 2);
    EXPECT_EQ(metrics.coalesced, 1);
    EXPECT_EQ(metrics.skippedEmptyScope, 1);
    // Four reads over two runs, one of them for just two channels: the 130 channels are read in
    // groups.
    EXPECT_EQ(repository.windowMetrics().fusionReads, 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM programs")), 130);
}

TEST_F(EpgGuideStoreTest, DirectWritesReportTheChannelsTheyTouched)
{
    const qint64 source = addSource(0);
    const qint64 third = addChannel(QStringLiteral("Arte"), QStringLiteral("arte.fr"));
    // A source id of 0 stores nothing and reports no channel.
    EXPECT_TRUE(::waitFor(repository.replaceSourcePrograms(0, profileId, inputs(channel, {{at(20), "x"}}))).isEmpty());

    ProgramsByChannel firstGuide = inputs(channel, {{at(20), "A"}});
    const ProgramsByChannel second = inputs(other, {{at(20), "B"}});
    firstGuide.insert(firstGuide.end(), second.begin(), second.end());
    EXPECT_EQ(::waitFor(repository.replaceSourcePrograms(source, profileId, firstGuide)), (QList<qint64>{channel, other}));

    // Two entries share the 20:00 start and the later one, B3, replaces B2. "Old" ended almost
    // eight days ago and falls outside the retention window.
    ProgramsByChannel nextGuide = inputs(other, {{at(20), "B2"}, {at(20), "B3"}, {kNow.addDays(-8), "Old"}});
    const ProgramsByChannel arte = inputs(third, {{at(21), "C"}});
    nextGuide.insert(nextGuide.end(), arte.begin(), arte.end());
    EXPECT_EQ(::waitFor(repository.replaceSourcePrograms(source, profileId, nextGuide)),
              (QList<qint64>{channel, other, third}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM epg_source_programs WHERE channel_id = ?"), {channel}), 0);
    const SqlRows kept = rows(QStringLiteral("SELECT title FROM epg_source_programs WHERE channel_id = ?"), {other});
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].at(0).text(), "B3");

    // Only channels that still had rows are reported, so a second clear returns nothing.
    EXPECT_EQ(::waitFor(repository.clearSourcePrograms(source, profileId)), (QList<qint64>{other, third}));
    EXPECT_TRUE(::waitFor(repository.clearSourcePrograms(source, profileId)).isEmpty());

    ::waitFor(repository.replaceProgramsForChannels(profileId, inputs(channel, {{at(9), "Morning"}, {at(10), "Late morning"}})));
    ::waitFor(repository.replaceProgramsForChannels(profileId, inputs(channel, {{at(20), "Evening"}})));
    QCoreApplication::processEvents();
    // The second write replaces the channel's whole schedule, including the morning programmes it
    // does not overlap.
    EXPECT_EQ(published(channel), QStringList{"Evening@20:00"});
    // One event for each of the two published writes; the source writes above raised none.
    EXPECT_EQ(events, 2);

    try {
        ::waitFor(repository.loadEpg(QStringLiteral("http://127.0.0.1:1/guide.xml"), profileId, std::nullopt));
        ADD_FAILURE() << "an unreachable guide loaded";
    } catch (const std::exception &error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("EPG load error: ")) << error.what();
    }
    // The failed load leaves the published programmes as they were.
    EXPECT_EQ(published(channel), QStringList{"Evening@20:00"});
}

TEST_F(EpgGuideStoreTest, QueriesReturnProgrammesShiftedByTheirChannelsOffsets)
{
    ::waitFor(repository.replaceProgramsForChannels(
        profileId, inputs(channel, {{at(11), "Earlier"}, {at(12), "Now"}, {at(13), "Next"}, {at(15), "Later"}})));
    ::waitFor(repository.replaceProgramsForChannels(profileId, inputs(other, {{at(20), "Evening"}})));

    const QHash<qint64, NowNextPair> plain = ::waitFor(repository.getNowNextForChannels({channel, other, 999}, profileId));
    // "Earlier" ends at 12:00 exactly and is no longer current: the end of a programme is
    // exclusive.
    EXPECT_EQ(plain.value(channel).now->title, "Now");
    EXPECT_EQ(plain.value(channel).next->title, "Next");
    EXPECT_FALSE(plain.value(other).now);
    EXPECT_EQ(plain.value(other).next->title, "Evening");
    // An unknown channel still gets an entry, with both sides empty.
    EXPECT_TRUE(plain.contains(999));
    EXPECT_FALSE(plain.value(999).now || plain.value(999).next);
    // Asked 37 hours before the programme starts, the lookup finds no next one: the search ahead
    // is bounded.
    EXPECT_FALSE(::waitFor(repository.getNowNextForChannels({other}, profileId, at(20).addSecs(-37 * 3600))).value(other).next);

    // +60 minutes: the programme stored 20:00-21:00 airs 21:00-22:00.
    offsets.minutes.insert(other, 60);
    const auto late = ::waitFor(repository.getProgramSlicesForWindow({other}, profileId, at(21, 30), at(22, 30)));
    ASSERT_EQ(late.value(other).size(), 1);
    EXPECT_EQ(late.value(other)[0].start, at(21));
    EXPECT_TRUE(::waitFor(repository.getProgramSlicesForWindow({other}, profileId, at(19, 30), at(20, 30))).isEmpty());
    // Without a profile nothing is shifted.
    EXPECT_EQ(::waitFor(repository.getProgramSlicesForWindow({other}, 0, at(19, 30), at(20, 30))).value(other).size(), 1);
    // A slice that ends exactly at the window start is not returned.
    EXPECT_TRUE(::waitFor(repository.getProgramSlicesForWindow({other}, profileId, at(22), at(23))).isEmpty());

    // With -90 minutes the starts 11:00, 12:00, 13:00 and 15:00 become 9:30, 10:30, 11:30 and
    // 13:30. Three of them touch the window from 9:00 to 12:00.
    offsets.minutes.insert(channel, -90);
    const QList<Program> schedule = ::waitFor(repository.getProgramsForChannel(channel, at(9), at(12), profileId));
    ASSERT_EQ(schedule.size(), 3);
    EXPECT_EQ(schedule[0].title, "Earlier");
    EXPECT_EQ(schedule[0].start, at(9, 30));
    const QHash<qint64, Program> current = ::waitFor(repository.getAllCurrentPrograms(profileId));
    // "Next" now airs from 11:30 to 12:30 and so covers noon, though it is stored at 13:00.
    EXPECT_EQ(current.value(channel).title, "Next");
    EXPECT_FALSE(current.contains(other));
    const auto range = ::waitFor(repository.getProgramsForDateRange(at(20, 30), at(21, 30), profileId));
    EXPECT_EQ(range.value(other).size(), 1);

    const qint64 programId = rows(QStringLiteral("SELECT id FROM programs WHERE title = 'Evening'"))[0].at(0).integer();
    EXPECT_EQ(::waitFor(repository.getProgramDetailsById(programId, profileId))->start, at(21));
    // The id alone is not enough: a programme is found only under its own profile.
    EXPECT_FALSE(::waitFor(repository.getProgramDetailsById(programId, profileId + 1)));
    // The latest start after shifting, 20:00 plus 60 minutes, and not the end at 22:00.
    EXPECT_EQ(::waitFor(repository.getLastProgramDate(profileId)), at(21));
}
