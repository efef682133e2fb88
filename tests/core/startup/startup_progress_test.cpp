/*
 * Checks the value types that describe startup progress: the share of work done, the initial
 * snapshot, and the copies made as startup advances. Copies take their changes as named options,
 * where an omitted field keeps its old value and an optional text passed empty clears it. Code
 * that reports progress relies on this difference to keep or drop a detail or an error.
 */
#include "core/startup/startup_progress.h"

#include <gtest/gtest.h>

TEST(StartupProgressSnapshot, ProgressIsTheDoneShareClampedToOne)
{
    struct Case {
        int completed;
        int total;
        double expected;
    };
    // A total of zero gives 0.0 even with 3 units done, so there is no division by zero. 5 of 4 is
    // held at 1.0 and -1 of 4 at 0.0, which keeps the share between 0 and 1.
    for (const Case c : {Case{0, 0, 0.0}, Case{3, 0, 0.0}, Case{1, 4, 0.25}, Case{5, 4, 1.0}, Case{-1, 4, 0.0}}) {
        StartupProgressSnapshot snapshot = StartupProgressSnapshot::initial();
        snapshot.completedUnits = c.completed;
        snapshot.totalUnits = c.total;
        EXPECT_DOUBLE_EQ(snapshot.progress(), c.expected) << c.completed << "/" << c.total;
    }
}

TEST(StartupProgressSnapshot, StartsBlockingOnTheLocalAuditAndCopiesWithKeptOrClearedTexts)
{
    const StartupProgressSnapshot initial = StartupProgressSnapshot::initial();
    EXPECT_EQ(initial.phase, StartupPhase::auditingLocal);
    EXPECT_EQ(initial.headline, QStringLiteral("Initialisation..."));
    EXPECT_TRUE(initial.isBlocking);
    // The total starts at 1 rather than 0 and nothing is completed yet.
    EXPECT_EQ(initial.totalUnits, 1);
    EXPECT_FALSE(initial.detail);
    EXPECT_EQ(startupPhaseName(StartupPhase::planningMaterialization), QStringLiteral("planningMaterialization"));

    const StartupProgressSnapshot syncing =
        initial.copyWith(StartupPhase::syncingCloudState, QStringLiteral("Synchronisation"), true,
                         {.detail = std::optional<QString>(QStringLiteral("Profils")), .completedUnits = 1});
    // No options are passed, so the detail and the unit count carry over, while phase, headline
    // and blocking are given anew on every copy.
    const StartupProgressSnapshot kept =
        syncing.copyWith(StartupPhase::materializingLive, QStringLiteral("Chaînes"), false);
    EXPECT_EQ(kept.detail, QStringLiteral("Profils"));
    EXPECT_EQ(kept.completedUnits, 1);
    EXPECT_FALSE(kept.isBlocking);

    // The option is present but holds no text: this clears the detail, whereas leaving the option
    // out would have kept "Profils".
    const StartupProgressSnapshot cleared = kept.copyWith(StartupPhase::materializingLive, QStringLiteral("Chaînes"),
                                                          false, {.detail = std::optional<QString>()});
    EXPECT_FALSE(cleared.detail);
}

TEST(StartupPlaylistStatus, CopyKeepsOrClearsTheErrorAndNeverChangesTheIdentity)
{
    const StartupPlaylistStatus failed{7, QStringLiteral("Maison"), QStringLiteral("XTREAM"),
                                       StartupPlaylistRunStatus::running, QStringLiteral("Films"), 2, 5,
                                       QStringLiteral("Délai dépassé")};
    // Only the count changes, from 2 to 3. The error stays, because progress alone does not clear
    // it.
    const StartupPlaylistStatus progressed = failed.copyWith({.completedUnits = 3});
    EXPECT_EQ(progressed.errorMessage, QStringLiteral("Délai dépassé"));
    EXPECT_EQ(progressed.completedUnits, 3);
    EXPECT_EQ(progressed.playlistId, 7);

    // A completed status does not drop the error by itself here; the copy asks for it with an
    // empty text. The label is not mentioned and stays "Films".
    const StartupPlaylistStatus done =
        failed.copyWith({.status = StartupPlaylistRunStatus::completed, .errorMessage = std::optional<QString>()});
    EXPECT_FALSE(done.errorMessage);
    EXPECT_EQ(done.status, StartupPlaylistRunStatus::completed);
    EXPECT_EQ(done.label, QStringLiteral("Films"));
}
