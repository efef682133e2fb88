#include "features/settings/presentation/settings_about_controller.h"

#include "core/l10n/app_texts.h"
#include "task_wait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The update check answers what `answer` holds, or fails with `failure`; links open unless refused.
class SettingsAboutControllerTest : public ::testing::Test {
protected:
    SettingsAboutController &open(std::optional<QString> revision = std::nullopt)
    {
        SettingsAboutController::Services services;
        services.installedVersion = []() -> QCoro::Task<InstalledAppVersion> { co_return InstalledAppVersion{"1.0.0", 7, {}}; };
        services.checkForUpdate = [this]() -> QCoro::Task<AppUpdateCheckResult> {
            ++checks;
            if (failure)
                throw std::runtime_error(failure->toStdString());
            co_return answer;
        };
        services.openUrl = [this](const QUrl &address) {
            opened << address.toString();
            return !refuseLinks;
        };
        services.revision = std::move(revision);
        services.websiteBase = QStringLiteral("http://127.0.0.1:8787/site");
        controller = std::make_unique<SettingsAboutController>(std::move(services));
        notices = std::make_unique<QSignalSpy>(controller.get(), &SettingsAboutController::notice);
        dialogs = std::make_unique<QSignalSpy>(controller.get(), &SettingsAboutController::updateChecked);
        return *controller;
    }
    void settle() { ::waitFor(controller->settled()); }

    const AppLocalizations &l10n = AppTexts::instance().table();
    AppUpdateCheckResult answer = [] {
        AppUpdateCheckResult result;
        result.currentVersion = "1.0.0";
        result.currentBuildNumber = 8;
        result.latestVersion = "1.0.0";
        return result;
    }();
    std::optional<QString> failure;
    bool refuseLinks = false;
    int checks = 0;
    QStringList opened;
    std::unique_ptr<SettingsAboutController> controller;
    std::unique_ptr<QSignalSpy> notices;
    std::unique_ptr<QSignalSpy> dialogs;
};

TEST_F(SettingsAboutControllerTest, TheVersionIsTheInstalledOneAndTheRevisionSaysWhenItIsMissing)
{
    open();
    settle();
    EXPECT_EQ(controller->installedVersionLabel(), "1.0.0 (Build 7)");
    EXPECT_EQ(controller->revisionLabel(), l10n.settingsRevisionNotProvided());
    open(QStringLiteral("0a1b2c3d-dirty"));
    EXPECT_EQ(controller->revisionLabel(), "0a1b2c3d-dirty");
}

TEST_F(SettingsAboutControllerTest, ACheckRunsOnceUntilItsDialogClosesThenShowsItsResult)
{
    open();
    settle();
    controller->checkForUpdates();
    settle();
    controller->checkForUpdates();
    settle();
    EXPECT_EQ(checks, 1) << "the dialog of the first check is still open";
    EXPECT_EQ(dialogs->size(), 1) << "the up-to-date dialog shows too";
    EXPECT_TRUE(controller->checking());
    controller->updateDialogClosed();
    EXPECT_FALSE(controller->checking());
    EXPECT_EQ(controller->updateStatusText(), l10n.settingsUpdateAlreadyLatest());
    EXPECT_EQ(controller->installedVersionLabel(), "1.0.0 (Build 8)");

    answer.latestVersion = "1.2.0";
    answer.isUpdateAvailable = true;
    controller->checkForUpdates();
    settle();
    EXPECT_EQ(controller->updateStatusText(), l10n.settingsUpdateAvailable("1.2.0"));
}

TEST_F(SettingsAboutControllerTest, AFailedCheckKeepsTheVersionAndSaysSo)
{
    failure = "manifest unreadable";
    open();
    settle();
    controller->checkForUpdates();
    settle();
    EXPECT_FALSE(controller->checking());
    EXPECT_EQ(controller->installedVersionLabel(), "1.0.0 (Build 7)");
    EXPECT_EQ(controller->updateStatusText(), l10n.settingsUpdateCheckUnavailable());
    EXPECT_EQ(dialogs->size(), 0);
    ASSERT_EQ(notices->size(), 1);
    EXPECT_EQ(notices->at(0).at(1).toString(), l10n.settingsUpdateCheckFailed());
}

TEST_F(SettingsAboutControllerTest, TheLegalPagesOpenOnTheSiteAndARefusedOneIsSaid)
{
    open();
    controller->openLink(controller->privacyPolicyUrl(), l10n.settingsOpenPrivacyPolicyError());
    EXPECT_EQ(notices->size(), 0);
    refuseLinks = true;
    controller->openLink(controller->deleteAccountUrl(), l10n.settingsOpenDeleteAccountPageError());
    EXPECT_EQ(opened, (QStringList{"http://127.0.0.1:8787/site/privacy.html", "http://127.0.0.1:8787/site/delete-account.html"}));
    ASSERT_EQ(notices->size(), 1);
    EXPECT_EQ(notices->at(0).at(1).toString(), l10n.settingsOpenDeleteAccountPageError());
}

} // namespace
