/*
 * Drives the refresh behind the settings' guide row with hand-made services in place of a database
 * and a network. Fields of the fixture decide what the services answer, and a gate can hold the
 * source check half-way. A test sets the fields, builds the object, calls refresh() and waits for
 * settled(), then counts the refreshes and reads the notices. The services look at the fields when
 * they are called, so a test may change an answer between two presses.
 */
#include "features/settings/presentation/settings_guide_refresh.h"

#include "core/l10n/app_texts.h"
#include "features/tv_guide/providers/guide_manual_refresh.h"
#include "manual_gate.h"
#include "task_wait.h"

#include <QSignalSpy>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

class SettingsGuideRefreshTest : public ::testing::Test {
protected:
    SettingsGuideRefresh &open()
    {
        SettingsGuideRefresh::Services services;
        services.profileId = [] { return std::optional<qint64>(3); };
        services.hasGuideSources = [this](qint64) -> QCoro::Task<bool> {
            // With the gate closed the press stays suspended here, before it knows whether there
            // is a source.
            co_await sourcesRead;
            if (sourcesUnreadable)
                throw std::runtime_error("database is locked");
            co_return hasSources;
        };
        services.refresh = [this](qint64) -> QCoro::Task<GuideRefreshOutcome> {
            ++refreshes;
            // A copy: QCoro moves from what it is handed.
            GuideRefreshOutcome answer = outcome;
            co_return answer;
        };
        refresh = std::make_unique<SettingsGuideRefresh>(std::move(services));
        // The spy is attached before any press, so its count starts at zero for the object just
        // built.
        notices = std::make_unique<QSignalSpy>(refresh.get(), &SettingsGuideRefresh::notice);
        return *refresh;
    }

    ManualGate sourcesRead{true};
    bool hasSources = true;
    bool sourcesUnreadable = false;
    GuideRefreshOutcome outcome;
    int refreshes = 0;
    std::unique_ptr<SettingsGuideRefresh> refresh;
    std::unique_ptr<QSignalSpy> notices;
};

} // namespace

TEST_F(SettingsGuideRefreshTest, WithoutAGuideSourceItOnlySaysSo)
{
    hasSources = false;
    SettingsGuideRefresh &guides = open();
    QSignalSpy refreshing(&guides, &SettingsGuideRefresh::refreshingChanged);
    guides.refresh();
    ::waitFor(guides.settled());
    EXPECT_EQ(refreshes, 0);
    // An empty spy also rules out a flag that went up and down again, which reading refreshing()
    // afterwards would miss.
    EXPECT_TRUE(refreshing.isEmpty()) << "the row never says it updates";
    ASSERT_EQ(notices->size(), 1);
    EXPECT_EQ(notices->first().at(0).toString(), QStringLiteral("warning"));
    EXPECT_EQ(notices->first().at(1).toString(), AppTexts::instance().table().settingsNoEpgSource());
}

TEST_F(SettingsGuideRefreshTest, OneRefreshAtATimeAndItsOutcomeIsSaid)
{
    // Closed before the first press, so that the second one arrives while the first is still
    // waiting; it must open again before settled() is awaited.
    sourcesRead.close();
    outcome = {QStringLiteral("error"), QStringLiteral("Some EPG sources could not be updated.")};
    SettingsGuideRefresh &guides = open();
    guides.refresh();
    guides.refresh();
    sourcesRead.open();
    ::waitFor(guides.settled());
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(guides.refreshing());
    ASSERT_EQ(notices->size(), 1);
    EXPECT_EQ(notices->first().at(0).toString(), QStringLiteral("error"));
    EXPECT_EQ(notices->first().at(1).toString(), outcome.message);
}

TEST_F(SettingsGuideRefreshTest, GuideSourcesThatCannotBeReadAreSaidAsAnErrorAndTheNextPressTriesAgain)
{
    sourcesUnreadable = true;
    SettingsGuideRefresh &guides = open();
    guides.refresh();
    ::waitFor(guides.settled());
    EXPECT_EQ(refreshes, 0);
    ASSERT_EQ(notices->size(), 1);
    EXPECT_EQ(notices->first().at(0).toString(), QStringLiteral("error"));
    EXPECT_EQ(notices->first().at(1).toString(), AppTexts::instance().table().guideRefreshFailed());

    // The same object is pressed again: a failure that left it marked as busy would keep the count
    // at 0.
    sourcesUnreadable = false;
    guides.refresh();
    ::waitFor(guides.settled());
    EXPECT_EQ(refreshes, 1);
}
