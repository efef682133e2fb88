/*
 * Checks two steps of building a guide: choosing programmes that do not overlap within a channel,
 * and comparing the chosen ones with the published rows to find what must be written. Candidate
 * order matters in the first step, because an accepted programme blocks later ones. In the second,
 * channel and start time identify a programme, so a new title is an update but a new start is a
 * removal and an insertion.
 */
#include "features/epg/domain/epg_program_write_plan.h"
#include "features/epg/domain/non_overlapping_program_selector.h"

#include <gtest/gtest.h>

namespace {

struct Candidate {
    qint64 channel;
    int startMinute;
    int endMinute;
    std::string name;
};

// Runs the selector on minutes turned into milliseconds and returns the kept names in the
// selector's order. The cast comes before the multiplication so that it is done in 64 bits.
std::vector<std::string> select(const std::vector<Candidate> &candidates)
{
    EpgSelectionMetrics metrics;
    NonOverlappingProgramSelector selector(metrics);
    std::vector<std::string> kept;
    for (const Candidate &c : selector.select(
             candidates, [](const Candidate &c) { return c.channel; },
             [](const Candidate &c) { return qint64(c.startMinute) * 60000; },
             [](const Candidate &c) { return qint64(c.endMinute) * 60000; }))
        kept.push_back(c.name);
    return kept;
}

EpgMergedProgram merged(qint64 channel, int startHour, const QString &title)
{
    EpgMergedProgram program;
    program.channelId = channel;
    program.title = title;
    program.start = QDateTime(QDate(2026, 1, 15), QTime(startHour, 0), Qt::UTC);
    program.end = program.start.addSecs(3600);
    return program;
}

EpgPublishedProgram published(qint64 id, const EpgMergedProgram &program)
{
    EpgPublishedProgram row;
    // Assigns through the base class, which copies the programme's fields into the row; the row's
    // own id is set separately.
    static_cast<EpgMergedProgram &>(row) = program;
    row.id = id;
    return row;
}

} // namespace

TEST(NonOverlappingProgramSelector, EarlierCandidatesWinOverlapsAndLaterOnesFillGaps)
{
    // 20:00-21:00 of the first source; the second source's 20:30 overlaps it, its 21:00 only touches it.
    EXPECT_EQ(select({{5, 1200, 1260, "a"}, {5, 1230, 1290, "b"}, {5, 1260, 1320, "c"}}),
              (std::vector<std::string>{"a", "c"}));
    // The same start is refused; a candidate inside the gap between two kept ones is accepted.
    EXPECT_EQ(select({{5, 0, 60, "a"}, {5, 120, 180, "b"}, {5, 0, 30, "same"}, {5, 60, 120, "gap"}, {5, 50, 130, "wide"}}),
              (std::vector<std::string>{"a", "b", "gap"}));
    // A channel met again after another one starts afresh.
    EXPECT_EQ(select({{5, 0, 60, "a"}, {7, 0, 60, "b"}, {5, 0, 60, "c"}}), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(EpgProgramWritePlan, WritesOnlyTheDifferenceAndKeepsUnchangedRows)
{
    const EpgMergedProgram same = merged(1, 20, "Same");
    EpgMergedProgram retitled = merged(1, 21, "New title");
    EpgMergedProgram moved = merged(1, 22, "Moved");
    // One second is enough to change the identity: row 12 no longer matches and is removed, and
    // "Moved" is inserted.
    moved.start = moved.start.addSecs(1);
    const std::vector<EpgPublishedProgram> rows{published(10, same), published(11, merged(1, 21, "Old title")),
                                                published(12, merged(1, 22, "Moved")), published(13, merged(2, 20, "Gone"))};
    const EpgProgramWritePlan plan =
        EpgProgramWritePlan::compute({same, retitled, moved, merged(1, 21, "Duplicate")}, rows);

    ASSERT_EQ(plan.unchanged().size(), 1u);
    EXPECT_EQ(plan.unchanged()[0].id, 10);
    ASSERT_EQ(plan.update().size(), 1u);
    EXPECT_EQ(plan.update()[0].id, 11);
    EXPECT_EQ(plan.update()[0].program.title, "New title");
    ASSERT_EQ(plan.insert().size(), 1u);
    EXPECT_EQ(plan.insert()[0].title, "Moved");
    EXPECT_EQ(plan.remove(), (std::vector<qint64>{12, 13}));
    EXPECT_EQ(plan.duplicatesDropped(), 1);

    const EpgProgramWritePlan again = EpgProgramWritePlan::compute({same}, {published(10, same)});
    // An identical programme needs no write at all.
    EXPECT_FALSE(again.changesAnything());
}
