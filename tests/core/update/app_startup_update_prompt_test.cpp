#include "core/storage/in_memory_preferences_store.h"
#include "core/update/app_startup_update_prompt.h"
#include "core/update/update_install_state.h"
#include "fake_clock.h"
#include "l10n/app_localizations.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

AppUpdateCheckResult release(bool mandatory, int build = 51)
{
    AppUpdateCheckResult result;
    result.isUpdateAvailable = true;
    result.isMandatory = mandatory;
    result.latestVersion = QStringLiteral("2.8.0");
    result.latestBuildNumber = build;
    return result;
}

struct Fixture {
    FakeClock clock;
    InMemoryPreferencesStore preferences;
    AppUpdateCheckResult answer = release(false);
    int checks = 0;
    AppStartupUpdatePrompt prompt{clock,
                                  [this]() -> QCoro::Task<AppUpdateCheckResult> {
                                      ++checks;
                                      co_return answer;
                                  },
                                  &preferences};
};

} // namespace

TEST(AppStartupUpdatePrompt, ChecksOnce2SecondsAfterTheCurtainLifts)
{
    Fixture f;
    QSignalSpy offers(&f.prompt, &AppStartupUpdatePrompt::offer);
    f.clock.advance(10s);
    EXPECT_EQ(f.checks, 0);
    f.prompt.setCovered(false);
    f.clock.advance(1999ms);
    EXPECT_EQ(f.checks, 0);
    f.clock.advance(1ms);
    EXPECT_EQ(f.checks, 1);
    EXPECT_EQ(offers.size(), 1);
    f.prompt.setCovered(true);
    f.prompt.setCovered(false);
    f.clock.advance(5s);
    EXPECT_EQ(f.checks, 1);
}

TEST(AppStartupUpdatePrompt, OptionalReleaseIsOfferedOnceMandatoryEveryTime)
{
    Fixture first;
    first.prompt.offerClosed(release(false));
    EXPECT_EQ(first.preferences.getString(QString::fromLatin1(AppStartupUpdatePrompt::kPromptedReleaseKey)),
              QStringLiteral("2.8.0+51"));

    struct Case {
        AppUpdateCheckResult answer;
        int expectedOffers;
    };
    for (const Case &c : {Case{release(false), 0}, Case{release(true), 1}, Case{release(false, 52), 1}}) {
        Fixture f;
        f.preferences.setString(QString::fromLatin1(AppStartupUpdatePrompt::kPromptedReleaseKey), QStringLiteral("2.8.0+51"));
        f.answer = c.answer;
        QSignalSpy offers(&f.prompt, &AppStartupUpdatePrompt::offer);
        f.prompt.setCovered(false);
        f.clock.advance(2s);
        EXPECT_EQ(offers.size(), c.expectedOffers) << c.answer.remoteReleaseKey().toStdString();
    }
}

TEST(AppStartupUpdatePrompt, OfferWaitsWhileAnotherPageCoversTheLayout)
{
    Fixture f;
    QSignalSpy offers(&f.prompt, &AppStartupUpdatePrompt::offer);
    f.prompt.setCovered(false);
    f.prompt.setRouteCurrent(false);
    f.clock.advance(2s);
    EXPECT_EQ(offers.size(), 0);
    EXPECT_TRUE(f.prompt.hasPending());
    f.prompt.setRouteCurrent(true);
    EXPECT_EQ(offers.size(), 1);
    EXPECT_FALSE(f.prompt.hasPending());
}

TEST(AppStartupUpdatePrompt, NoUpdateOffersNothing)
{
    Fixture f;
    f.answer.isUpdateAvailable = false;
    QSignalSpy offers(&f.prompt, &AppStartupUpdatePrompt::offer);
    f.prompt.setCovered(false);
    f.clock.advance(2s);
    EXPECT_EQ(offers.size(), 0);
}

TEST(UpdateInstallState, RebuildsOnlyOnANewPhaseOrWholePercent)
{
    UpdateInstallState state;
    EXPECT_TRUE(state.idle());
    state.started();
    EXPECT_TRUE(state.showsCancel());
    EXPECT_FALSE(state.primaryEnabled());
    EXPECT_FALSE(state.progressed({WindowsUpdatePhase::downloading, std::nullopt}));
    EXPECT_TRUE(state.progressed({WindowsUpdatePhase::downloading, 0.004}));
    EXPECT_FALSE(state.progressed({WindowsUpdatePhase::downloading, 0.009}));
    EXPECT_TRUE(state.progressed({WindowsUpdatePhase::downloading, 0.427}));
    AppLocalizationsEn english;
    EXPECT_EQ(state.statusText(english), QStringLiteral("Downloading… 42 %"));
    EXPECT_EQ(UpdateInstallState::wholePercent(0.9999), 99);
    EXPECT_TRUE(state.progressed({WindowsUpdatePhase::verifying, std::nullopt}));
    EXPECT_FALSE(state.showsCancel());
    EXPECT_FALSE(state.backCloses(false));
    EXPECT_EQ(state.statusText(english), QStringLiteral("Verifying the update…"));
}

TEST(UpdateInstallState, CancellationReturnsToIdleWithoutFailureText)
{
    UpdateInstallState state;
    state.started();
    state.finishedWithError(true);
    EXPECT_TRUE(state.idle());
    EXPECT_FALSE(state.failed());
    EXPECT_TRUE(state.showsLater(false));
    EXPECT_FALSE(state.showsLater(true));
    state.started();
    state.finishedWithError(false);
    EXPECT_TRUE(state.failed());
    EXPECT_TRUE(state.backCloses(false));
    EXPECT_FALSE(state.backCloses(true));
}
