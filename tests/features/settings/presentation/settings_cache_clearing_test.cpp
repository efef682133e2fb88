#include "features/settings/presentation/settings_cache_clearing.h"

#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "features/settings/presentation/settings_content_state.h"
#include "manual_gate.h"
#include "task_wait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Each step says it ran; the store's step waits at its gate and each can be made to fail.
class CacheClearingTest : public ::testing::Test {
protected:
    void SetUp() override { m_listener = diagnostics().addListener([this](const LogEntry &entry) { logged << entry; }); }
    void TearDown() override { diagnostics().removeListener(m_listener); }

    SettingsContentState &open()
    {
        CacheClearingSteps steps;
        steps.clearStoredCaches = [this]() -> QCoro::Task<> {
            ran << QStringLiteral("store");
            co_await storeGate;
            if (storeFails)
                throw std::runtime_error("database or disk is full");
        };
        steps.emptyDefaultImageCache = [this] {
            ran << QStringLiteral("pictures");
            return !picturesStay;
        };
        steps.emptyLogoImageCache = [this] {
            ran << QStringLiteral("logos");
            return !logosStay;
        };
        steps.releaseImagesInMemory = [this] {
            ran << QStringLiteral("memory");
            if (memoryFails)
                throw std::runtime_error("no window");
        };
        SettingsContentState::Dependencies dependencies;
        dependencies.cacheClearing = std::move(steps);
        state = std::make_unique<SettingsContentState>(std::move(dependencies));
        errors = std::make_unique<QSignalSpy>(state.get(), &SettingsContentState::errorMessage);
        successes = std::make_unique<QSignalSpy>(state.get(), &SettingsContentState::successMessage);
        return *state;
    }

    QStringList warnings(const QString &message) const
    {
        QStringList found;
        for (const LogEntry &entry : logged)
            if (entry.level == LogLevel::warning && entry.message == message)
                found << entry.category;
        return found;
    }

    const AppLocalizations &l10n = AppTexts::instance().table();
    ManualGate storeGate{true};
    bool storeFails = false;
    bool picturesStay = false;
    bool logosStay = false;
    bool memoryFails = false;
    QStringList ran;
    QList<LogEntry> logged;
    std::unique_ptr<SettingsContentState> state;
    std::unique_ptr<QSignalSpy> errors;
    std::unique_ptr<QSignalSpy> successes;

private:
    int m_listener = 0;
};

TEST_F(CacheClearingTest, TheStoreThenBothDiskCachesThenMemoryAreClearedOnceAtATime)
{
    storeGate.close();
    SettingsContentState &settings = open();
    QSignalSpy flag(&settings, &SettingsContentState::clearingCacheChanged);

    settings.clearCache();
    EXPECT_TRUE(settings.clearingCache());
    settings.clearCache();
    EXPECT_EQ(ran, QStringList{QStringLiteral("store")}) << "a second clearing is refused while the first runs";
    EXPECT_EQ(successes->count(), 0);

    storeGate.open();
    ::waitFor(settings.cacheCleared());
    EXPECT_EQ(ran, (QStringList{QStringLiteral("store"), QStringLiteral("pictures"), QStringLiteral("logos"), QStringLiteral("memory")}));
    EXPECT_FALSE(settings.clearingCache());
    EXPECT_EQ(flag.count(), 2);
    ASSERT_EQ(successes->count(), 1);
    EXPECT_EQ(successes->first().at(0).toString(), l10n.settingsClearCacheSuccess());
    EXPECT_EQ(errors->count(), 0);

    settings.clearCache();
    ::waitFor(settings.cacheCleared());
    EXPECT_EQ(ran.count(QStringLiteral("store")), 2) << "once over, the next press clears again";
}

struct FailureCase {
    const char *name;
    bool storeFails, picturesStay, logosStay, memoryFails;
    // What ran, and what was said.
    QStringList ran;
    // Said as an error.
    QString said;
    QString warning;
};

TEST_F(CacheClearingTest, AFailedStepIsSaidAndAnImageCacheThatKeepsFilesIsLoggedWithoutStoppingTheRest)
{
    const QStringList all{QStringLiteral("store"), QStringLiteral("pictures"), QStringLiteral("logos"), QStringLiteral("memory")};
    const FailureCase cases[] = {
        {"the store", true, false, false, false, {QStringLiteral("store")},
         l10n.settingsCacheClearError(QStringLiteral("database or disk is full")), QString()},
        {"the pictures' disk cache", false, true, false, false, all, l10n.settingsImageCacheNotCleared(),
         QStringLiteral("Default cache cleanup failed")},
        {"the logos' disk cache", false, false, true, false, all, l10n.settingsImageCacheNotCleared(),
         QStringLiteral("Image cache cleanup failed")},
        {"the memory", false, false, false, true, all, l10n.settingsCacheClearError(QStringLiteral("no window")), QString()},
    };
    for (const FailureCase &failure : cases) {
        SCOPED_TRACE(failure.name);
        ran.clear();
        logged.clear();
        storeFails = failure.storeFails;
        picturesStay = failure.picturesStay;
        logosStay = failure.logosStay;
        memoryFails = failure.memoryFails;
        SettingsContentState &settings = open();

        settings.clearCache();
        ::waitFor(settings.cacheCleared());
        EXPECT_EQ(ran, failure.ran);
        EXPECT_FALSE(settings.clearingCache()) << "the next press may try again";
        ASSERT_EQ(errors->count(), 1);
        EXPECT_EQ(errors->first().at(0).toString(), failure.said);
        EXPECT_EQ(successes->count(), 0);
        if (!failure.warning.isEmpty())
            EXPECT_EQ(warnings(failure.warning), QStringList{QStringLiteral("GENERAL")});
    }
}

TEST_F(CacheClearingTest, AClearingThatOutlivesTheSettingsGoesOnToItsEndSilently)
{
    storeGate.close();
    SettingsContentState &settings = open();
    settings.clearCache();
    state.reset();

    storeGate.open();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("store"), QStringLiteral("pictures"), QStringLiteral("logos"), QStringLiteral("memory")}));
}

} // namespace
