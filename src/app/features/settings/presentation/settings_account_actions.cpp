/*
 * Runs the two account-wide actions, signing out on all devices and deleting the account, and
 * reports each outcome as a notice. Each has its own flag that ignores a repeated request, so the
 * two do not exclude each other. Their coroutines share m_running, which holds the task started
 * last.
 */
#include "features/settings/presentation/settings_account_actions.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "features/auth/providers/auth_notifier.h"
#include "features/auth/providers/auth_provider.h"

#include <QPointer>

namespace {

SettingsAccountActions::Services authServices()
{
    // The notifier is read from the container at each call, so no pointer to it is kept between
    // actions.
    const auto auth = [] { return providerContainer().read(authProvider()); };
    // Filled by position: the order must follow the fields of Services, and two of these functions
    // could be swapped unnoticed.
    return {
        [auth] { return auth()->logoutAllDevices(); },
        [auth] { return auth()->deleteAccount(); },
        [auth] { return auth()->accountDeletionError(); },
    };
}

} // namespace

SettingsAccountActions::SettingsAccountActions(QObject *parent)
    : SettingsAccountActions(authServices(), parent)
{
}

SettingsAccountActions::SettingsAccountActions(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

void SettingsAccountActions::logoutAllDevices()
{
    if (m_signingOutEverywhere)
        return;
    m_signingOutEverywhere = true;
    emit changed();
    m_running.emplace(runLogoutAllDevices());
}

void SettingsAccountActions::deleteAccount()
{
    if (m_deleting)
        return;
    // Set before the first await: a second confirmation finds the deletion running.
    m_deleting = true;
    emit changed();
    m_running.emplace(runDeleteAccount());
}

QCoro::Task<> SettingsAccountActions::runLogoutAllDevices()
{
    const QPointer<SettingsAccountActions> self(this);
    // A copy held by the coroutine, so the functions survive the await even if the controller is
    // destroyed meanwhile.
    const Services services = m_services;
    const bool signedOut = co_await services.logoutAllDevices();
    if (!self)
        co_return;
    m_signingOutEverywhere = false;
    emit changed();
    const AppLocalizations &l10n = AppTexts::instance().table();
    if (signedOut)
        emit notice(QStringLiteral("success"), l10n.settingsLogoutAllDevicesSuccess());
    else
        emit notice(QStringLiteral("error"), l10n.settingsLogoutAllDevicesError());
}

QCoro::Task<> SettingsAccountActions::runDeleteAccount()
{
    const QPointer<SettingsAccountActions> self(this);
    const Services services = m_services;
    const bool deleted = co_await services.deleteAccount();
    if (!self)
        co_return;
    m_deleting = false;
    emit changed();
    const AppLocalizations &l10n = AppTexts::instance().table();
    if (deleted) {
        emit notice(QStringLiteral("success"), l10n.settingsDeleteAccountSuccess());
        co_return;
    }
    // The service's own explanation is preferred; without that function, or when it returns
    // nothing, the general text is shown.
    const QString said = services.deletionError ? services.deletionError() : QString();
    emit notice(QStringLiteral("error"), said.isEmpty() ? l10n.authDeleteAccountError() : said);
}

QCoro::Task<> SettingsAccountActions::settled()
{
    // A loop, because another action may start during the await and refill the slot; it ends once
    // the slot stays empty.
    while (m_running) {
        QCoro::Task<> running = std::move(*m_running);
        m_running.reset();
        co_await std::move(running);
    }
}
