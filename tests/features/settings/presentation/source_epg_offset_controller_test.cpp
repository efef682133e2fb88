/*
 * Drives the settings controller for a source's guide offset through services built from lambdas
 * over the fixture's own fields. A test sets those fields, calls open() to build the controller
 * and wait for its first read, then acts and waits with settle(). Results are read from three
 * places: the subtitle, the dialog map and the recorded notices. Because the lambdas read the
 * fields at each call, a field changed after open() affects the next service call without
 * rebuilding the controller.
 */
#include "features/settings/presentation/source_epg_offset_controller.h"

#include "core/l10n/app_texts.h"
#include "task_wait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A store of source offsets by playlist id; reads or writes fail on demand.
class SourceEpgOffsetControllerTest : public ::testing::Test {
protected:
    SourceEpgOffsetController &open()
    {
        SourceEpgOffsetController::Services services;
        services.profileId = [this] { return profileId; };
        services.activeSource = [this] { return source; };
        // An id with no entry reads as 0, so a failed read needs its own flag. The exception is
        // thrown inside the coroutine and surfaces when the task is awaited.
        services.readOffset = [this](qint64, qint64 playlistId) -> QCoro::Task<int> {
            if (readFails)
                throw std::runtime_error("database locked");
            co_return stored.value(playlistId);
        };
        services.writeOffset = [this](qint64, qint64 playlistId, int minutes) -> QCoro::Task<> {
            // Counted before the failure check, so a refused write is counted as well; zero means
            // that no write was even attempted.
            ++writes;
            if (writeFails)
                throw std::runtime_error("disk full");
            stored[playlistId] = minutes;
            co_return;
        };
        controller = std::make_unique<SourceEpgOffsetController>(std::move(services));
        // Every open() brings a new spy, so said() starts empty again. It can only attach once the
        // controller exists, hence notices emitted inside the constructor would not be seen.
        notices = std::make_unique<QSignalSpy>(controller.get(), &SourceEpgOffsetController::notice);
        // Without this wait, tests could look at the subtitle before the first offset read has
        // finished.
        settle();
        return *controller;
    }
    void settle() { ::waitFor(controller->settled()); }
    QStringList said() const
    {
        QStringList list;
        // The first signal argument is the kind and the second the text, joined as in "warning
        // <text>", so one comparison checks kind, wording and order.
        for (const QList<QVariant> &notice : *notices)
            list << notice.at(0).toString() + QLatin1Char(' ') + notice.at(1).toString();
        return list;
    }
    QStringList choiceLabels() const
    {
        QStringList labels;
        for (const QVariant &choice : controller->dialog().value("choices").toList())
            labels << choice.toMap().value("label").toString();
        return labels;
    }
    QString currentChoice() const
    {
        // A missing index converts to 0 and would pick the first label; an index past the end
        // gives an empty string instead of a crash.
        return choiceLabels().value(controller->dialog().value("currentIndex").toInt());
    }

    const AppLocalizations &l10n = AppTexts::instance().table();
    std::optional<qint64> profileId = 2;
    std::optional<SourceEpgOffsetController::ActiveSource> source = SourceEpgOffsetController::ActiveSource{7, "Home TV"};
    QHash<qint64, int> stored{{7, 135}};
    bool readFails = false;
    bool writeFails = false;
    int writes = 0;
    // Declared before the spy, so on destruction the spy goes first and the controller it watches
    // after it.
    std::unique_ptr<SourceEpgOffsetController> controller;
    std::unique_ptr<QSignalSpy> notices;
};

TEST_F(SourceEpgOffsetControllerTest, TheRowReadsTheActiveSourcesOffset)
{
    // 135 minutes is 2 hours and 15, shown as "+2h15". Under an hour the unit is "min", -125 pads
    // its 5 minutes to "05", and zero carries no sign.
    const struct {
        int stored;
        const char *text;
    } cases[] = {{135, "+2h15"}, {-30, "-30 min"}, {0, "0 min"}, {-125, "-2h05"}};
    for (const auto &entry : cases) {
        stored[7] = entry.stored;
        open();
        EXPECT_EQ(controller->subtitle(), l10n.settingsSourceOffsetValue("Home TV", entry.text)) << entry.stored;
    }
    readFails = true;
    open();
    EXPECT_EQ(controller->subtitle(), l10n.settingsSourceOffsetReadError("Home TV"));
    // Reads still fail at this point, so the expected text also shows that a missing source takes
    // precedence over a read error.
    source.reset();
    open();
    EXPECT_EQ(controller->subtitle(), l10n.settingsNoActiveSource());
}

TEST_F(SourceEpgOffsetControllerTest, TheDialogStartsAtTheStoredOffsetAndApplyStoresTheChoice)
{
    // 20 is no multiple of 15, so the dialog has to add it to its regular choices; otherwise the
    // current offset could not be preselected.
    stored[7] = 20;
    open();
    controller->openDialog();
    settle();
    EXPECT_EQ(controller->dialog().value("source").toString(), "Home TV");
    const QStringList labels = choiceLabels();
    EXPECT_EQ(labels.size(), 50) << "the 49 quarter hours and the stored 20 minutes";
    // The extra choice must sit in numeric order, between 15 and 30, not at the end of the list.
    EXPECT_EQ(labels.indexOf("+20 min"), labels.indexOf("+15 min") + 1);
    EXPECT_EQ(labels.indexOf("+30 min"), labels.indexOf("+20 min") + 1);
    EXPECT_EQ(currentChoice(), "+20 min");

    controller->apply(-90);
    settle();
    EXPECT_EQ(stored.value(7), -90);
    EXPECT_EQ(controller->subtitle(), l10n.settingsSourceOffsetValue("Home TV", "-1h30"));
    EXPECT_EQ(said(), QStringList{"success " + l10n.settingsEpgOffsetApplied("-1h30")});
}

TEST_F(SourceEpgOffsetControllerTest, AFailedReadOpensAtZeroButApplyingItUntouchedKeepsTheStoredOffset)
{
    open();
    // Set only after open(), so the first read succeeded with 135 and it is the dialog's own read
    // that fails.
    readFails = true;
    controller->openDialog();
    settle();
    EXPECT_EQ(currentChoice(), "0 min");
    EXPECT_TRUE(controller->dialog().value("readFailed").toBool());

    // 0 is just the fallback the dialog opened with. Storing it would wipe the real 135, so an
    // unchanged value after a failed read leads to a warning and no write.
    controller->apply(0);
    settle();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(stored.value(7), 135);
    EXPECT_EQ(said(), QStringList{"warning " + l10n.settingsEpgOffsetKept()});

    // The dialog is not reopened and its read is still marked as failed; 60 differs from the
    // fallback 0, which is enough to make it a deliberate choice.
    controller->apply(60);
    settle();
    EXPECT_EQ(stored.value(7), 60) << "a value the user chose is stored";
}

TEST_F(SourceEpgOffsetControllerTest, ApplyWithoutAProfileOrWithAFailedWriteIsSaid)
{
    open();
    controller->openDialog();
    settle();
    writeFails = true;
    controller->apply(45);
    settle();
    // The profile disappears while the dialog is open, so apply has to ask for it again. Writes
    // still fail here, yet the second notice names the missing profile, not the disk.
    profileId.reset();
    controller->apply(45);
    settle();
    EXPECT_EQ(stored.value(7), 135);
    EXPECT_EQ(said(), (QStringList{"error " + l10n.settingsEpgOffsetSaveError("disk full"),
                                   "error " + l10n.settingsEpgOffsetNoProfile()}));
}

TEST_F(SourceEpgOffsetControllerTest, WithoutAnActiveSourceTheDialogDoesNotOpen)
{
    source.reset();
    open();
    // Needs the controller from open(), and must be attached before openDialog() to catch a
    // request.
    QSignalSpy requested(controller.get(), &SourceEpgOffsetController::dialogRequested);
    controller->openDialog();
    settle();
    EXPECT_EQ(requested.size(), 0);
    EXPECT_EQ(said(), QStringList{"warning " + l10n.settingsNoActiveSourceSelected()});
}

} // namespace
