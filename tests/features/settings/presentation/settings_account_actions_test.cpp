#include "features/settings/presentation/settings_account_actions.h"

#include "core/l10n/app_texts.h"
#include "manual_gate.h"
#include "task_wait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Answers as the backend is scripted to, once `answers` opens.
class SettingsAccountActionsTest : public ::testing::Test {
protected:
    SettingsAccountActions &open()
    {
        SettingsAccountActions::Services services;
        services.logoutAllDevices = [this]() -> QCoro::Task<bool> {
            ++logoutCalls;
            co_await answers;
            co_return accepted;
        };
        services.deleteAccount = [this]() -> QCoro::Task<bool> {
            ++deleteCalls;
            co_await answers;
            co_return accepted;
        };
        services.deletionError = [this] { return serverMessage; };
        actions = std::make_unique<SettingsAccountActions>(std::move(services));
        notices = std::make_unique<QSignalSpy>(actions.get(), &SettingsAccountActions::notice);
        return *actions;
    }
    QString lastNotice() const { return notices->isEmpty() ? QString() : notices->last().at(0).toString() + ' ' + notices->last().at(1).toString(); }

    const AppLocalizations &l10n = AppTexts::instance().table();
    ManualGate answers;
    bool accepted = true;
    QString serverMessage;
    int logoutCalls = 0;
    int deleteCalls = 0;
    std::unique_ptr<SettingsAccountActions> actions;
    std::unique_ptr<QSignalSpy> notices;
};

} // namespace

TEST_F(SettingsAccountActionsTest, ConfirmingTheDeletionTwiceDeletesOnceAndCoversTheSettingsMeanwhile)
{
    SettingsAccountActions &account = open();
    account.deleteAccount();
    EXPECT_TRUE(account.deleting());
    account.deleteAccount();
    answers.open();
    ::waitFor(account.settled());
    EXPECT_EQ(deleteCalls, 1);
    EXPECT_FALSE(account.deleting());
    EXPECT_EQ(lastNotice(), "success " + l10n.settingsDeleteAccountSuccess());
}

TEST_F(SettingsAccountActionsTest, ARefusedDeletionSaysWhatTheBackendSaidElseTheGenericError)
{
    accepted = false;
    answers.open();
    SettingsAccountActions &account = open();
    serverMessage = QStringLiteral("Account locked by support");
    account.deleteAccount();
    ::waitFor(account.settled());
    EXPECT_EQ(lastNotice(), QStringLiteral("error Account locked by support"));

    serverMessage.clear();
    account.deleteAccount();
    ::waitFor(account.settled());
    EXPECT_EQ(lastNotice(), "error " + l10n.authDeleteAccountError());
    EXPECT_FALSE(account.deleting());
}

TEST_F(SettingsAccountActionsTest, SigningOutEveryDeviceSaysHowItEnded)
{
    answers.open();
    SettingsAccountActions &account = open();
    account.logoutAllDevices();
    ::waitFor(account.settled());
    EXPECT_EQ(lastNotice(), "success " + l10n.settingsLogoutAllDevicesSuccess());

    accepted = false;
    account.logoutAllDevices();
    ::waitFor(account.settled());
    EXPECT_EQ(lastNotice(), "error " + l10n.settingsLogoutAllDevicesError());
    EXPECT_EQ(logoutCalls, 2);
    EXPECT_FALSE(account.signingOutEverywhere());
}
