/*
 * Drives PIN requests, the throttle behind them and the dialog host without a window: a test feeds
 * text into a request as a field would, then reads its signals and its wait. A PinChecker carries
 * the wrong tries from one request to the next, apart for each profile id, and a new checker over
 * the same preferences store takes them up again. Where a FakeClock is used, time moves by
 * advance() alone, so waits of a minute pass at once.
 */
#include "features/profile/presentation/profile_pin_dialog.h"

#include "core/storage/in_memory_preferences_store.h"
#include "fake_clock.h"
#include "task_wait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ProfilePinRequest, ComparesAtTheExpectedLengthAndOnSubmitUnlessEmpty)
{
    // The request is handed the checker's address, so clock and checker are declared first and
    // destroyed last.
    FakeClock clock;
    PinChecker checker(clock);
    ProfilePinRequest request(QStringLiteral("0420"), QStringLiteral("message"), QStringLiteral("title"), 1, &checker);
    QSignalSpy rejected(&request, &ProfilePinRequest::rejected);
    QSignalSpy finished(&request, &ProfilePinRequest::finished);
    EXPECT_EQ(request.expectedLength(), 4);
    EXPECT_TRUE(request.numeric());

    // Three characters of the expected four are not compared; the fourth, "0421", brings the
    // comparison without Enter.
    request.textEdited(QStringLiteral("042"));
    EXPECT_EQ(rejected.count(), 0) << "nothing is compared before the last digit";
    request.textEdited(QStringLiteral("0421"));
    EXPECT_EQ(rejected.count(), 1);
    request.submit(QString());
    EXPECT_EQ(rejected.count(), 1) << "Enter on the field the wrong PIN emptied is no try";
    // Typed, two characters would be ignored as too short; submit() compares whatever it is given,
    // unless it is empty.
    request.submit(QStringLiteral("04"));
    EXPECT_EQ(rejected.count(), 2) << "submitting compares at any other length";
    EXPECT_EQ(finished.count(), 0);
    request.textEdited(QStringLiteral("0420"));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    request.dismiss();
    EXPECT_EQ(finished.count(), 1) << "a request ends once";

    ProfilePinRequest letters(QStringLiteral("ab12"), {}, {});
    EXPECT_FALSE(letters.numeric());
}

TEST(ProfilePinRequest, FiveWrongPinsMakeTheNextTriesWaitLongerEachTime)
{
    using namespace std::chrono_literals;
    FakeClock clock;
    InMemoryPreferencesStore preferences;
    auto checker = std::make_unique<PinChecker>(clock, &preferences);
    auto request = std::make_unique<ProfilePinRequest>(QStringLiteral("2580"), QString(), QString(), 1, checker.get());
    QSignalSpy finished(request.get(), &ProfilePinRequest::finished);
    // Each round adds exactly one wrong try, and blocked() is read before it, so the wait may
    // begin only after the last free try.
    for (int attempt = 0; attempt < ProfilePinThrottle::kFreeAttempts; ++attempt) {
        EXPECT_FALSE(request->blocked()) << "Enter on the emptied field counts no wrong try";
        request->textEdited(QStringLiteral("1111"));
        request->submit(QString());
    }
    EXPECT_TRUE(request->blocked());
    EXPECT_EQ(request->blockedSeconds(), 30);
    request->textEdited(QStringLiteral("2580"));
    EXPECT_EQ(finished.count(), 0) << "not even the right PIN is taken during the wait";

    // A restart: a new checker over the same preferences.
    checker = std::make_unique<PinChecker>(clock, &preferences);
    request = std::make_unique<ProfilePinRequest>(QStringLiteral("2580"), QString(), QString(), 1, checker.get());
    // The earlier spy watched the request that has just been replaced, so the new one needs its
    // own.
    QSignalSpy reopenedFinished(request.get(), &ProfilePinRequest::finished);
    EXPECT_EQ(request->blockedSeconds(), 30) << "neither a new dialog nor a restart ends the wait";
    clock.advance(29s);
    EXPECT_EQ(request->blockedSeconds(), 1) << "the seconds count down";
    clock.advance(1s);
    EXPECT_FALSE(request->blocked());
    // The end of the wait leaves the count standing: a single wrong PIN blocks again at once, for
    // 60 seconds after the first 30.
    request->textEdited(QStringLiteral("1111"));
    EXPECT_EQ(request->blockedSeconds(), 60) << "a wrong PIN after a wait doubles it";
    clock.advance(60s);

    ProfilePinRequest other(QStringLiteral("2580"), QString(), QString(), 2, checker.get());
    EXPECT_FALSE(other.blocked()) << "another profile has a count of its own, even with the same PIN";
    QSignalSpy otherFinished(&other, &ProfilePinRequest::finished);
    other.textEdited(QStringLiteral("2580"));
    EXPECT_EQ(otherFinished.count(), 1);

    request->textEdited(QStringLiteral("2580"));
    EXPECT_EQ(reopenedFinished.count(), 1);
    ProfilePinRequest afterRight(QStringLiteral("2580"), QString(), QString(), 1, checker.get());
    // With the old count still standing this one wrong PIN would block; being free again shows
    // that the count was cleared.
    afterRight.textEdited(QStringLiteral("1111"));
    EXPECT_FALSE(afterRight.blocked()) << "the right PIN starts the count afresh";
}

TEST(ProfilePinDialogs, ARequestAnswersWhatItsDialogDecided)
{
    ProfilePinDialogs &dialogs = ProfilePinDialogs::instance();
    // Both texts are entered inside the signal, so the request has already ended when this slot
    // returns, and its answer must still reach the task.
    QMetaObject::Connection answer = QObject::connect(&dialogs, &ProfilePinDialogs::requested, [](ProfilePinRequest *request) {
        EXPECT_EQ(request->title(), QStringLiteral("Parental PIN required"));
        request->textEdited(QStringLiteral("9999"));
        request->textEdited(QStringLiteral("1234"));
    });
    EXPECT_TRUE(::waitFor(dialogs.showProfilePinDialog(7, QStringLiteral("1234"), QStringLiteral("m"), QStringLiteral("Parental PIN required"))));
    // instance() is shared: left connected, this slot would also answer the next request, with the
    // right PIN.
    QObject::disconnect(answer);

    answer = QObject::connect(&dialogs, &ProfilePinDialogs::requested, [](ProfilePinRequest *request) {
        // Queued, the dismissal runs from the event loop after the slot has returned, which covers
        // a decision that comes later.
        QMetaObject::invokeMethod(request, [request] { request->dismiss(); }, Qt::QueuedConnection);
    });
    EXPECT_FALSE(::waitFor(dialogs.showProfilePinDialog(7, QStringLiteral("1234"), QStringLiteral("m"), QStringLiteral("t"))));
    QObject::disconnect(answer);
}

TEST(ProfilePinThrottle, AStoredWaitNeverExceedsTheLongestOneAndBadValuesCountAsNone)
{
    FakeClock clock;
    InMemoryPreferencesStore preferences;
    ProfilePinThrottle throttle(clock, &preferences);
    // The stored end lies 86400000 ms, one day, past the clock's present time, and is cut to
    // kLongestWait when read.
    preferences.setString(QStringLiteral("profile_pin_throttle_3"), QStringLiteral("9:%1").arg(clock.nowMs() + 86400000));
    EXPECT_EQ(throttle.waitBeforeTry(3), ProfilePinThrottle::kLongestWait);
    // Neither half is a number, so the entry counts as no wait at all instead of blocking the
    // profile.
    preferences.setString(QStringLiteral("profile_pin_throttle_3"), QStringLiteral("many:soon"));
    EXPECT_EQ(throttle.waitBeforeTry(3).count(), 0);
}
