/*
 * Feeds the about part of the system page from a set of replaceable functions and build constants.
 * Construction starts reading the installed version at once. A manual check runs from
 * checkForUpdates() through runCheck(), which on success emits updateChecked() and leaves
 * m_checking set until updateDialogClosed() is called; a failure clears it directly. Both
 * coroutines go through track(), so settled() can wait for them.
 */
#include "features/settings/presentation/settings_about_controller.h"

#include "build_about.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/services/diagnostics_service.h"
#include "core/update/app_update_service.h"
#include "shared/widgets/update/update_prompt_controller.h"

#include <QDesktopServices>
#include <QPointer>

namespace {

SettingsAboutController::Services applicationServices()
{
    SettingsAboutController::Services services;
    // The service is looked up when the function is called, not when the controller is built.
    services.installedVersion = [] { return serviceLocator().get<AppUpdateService>().getInstalledVersion(); };
    services.checkForUpdate = [] { return serviceLocator().get<AppUpdateService>().checkForUpdate(); };
    services.openUrl = [](const QUrl &address) { return QDesktopServices::openUrl(address); };
    const QString revision = QString::fromUtf8(BuildAbout::kGitRevision).trimmed();
    // An empty revision leaves the optional unset, which makes revisionLabel() fall back to its
    // "not provided" text. Otherwise eight characters are kept: "0123456789ab" from a modified
    // tree becomes "01234567-dirty".
    if (!revision.isEmpty())
        services.revision = revision.left(8) + (BuildAbout::kGitDirty ? QStringLiteral("-dirty") : QString());
    services.websiteBase = QString::fromUtf8(BuildAbout::kWebsiteBaseUrl);
    return services;
}

} // namespace

SettingsAboutController::SettingsAboutController(QObject *parent)
    : SettingsAboutController(applicationServices(), parent)
{
}

SettingsAboutController::SettingsAboutController(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    track(readInstalledVersion());
}

QString SettingsAboutController::revisionLabel() const
{
    return m_services.revision.value_or(AppTexts::instance().table().settingsRevisionNotProvided());
}

QUrl SettingsAboutController::privacyPolicyUrl() const
{
    // The path brings its own slash, so a base ending in one would produce two.
    return QUrl(m_services.websiteBase + QStringLiteral("/privacy.html"));
}

QUrl SettingsAboutController::deleteAccountUrl() const
{
    return QUrl(m_services.websiteBase + QStringLiteral("/delete-account.html"));
}

QCoro::Task<> SettingsAboutController::readInstalledVersion()
{
    const QPointer<SettingsAboutController> self(this);
    // Copied into the coroutine's frame: the function object, and whatever it captured, must
    // outlive the await even if the controller and m_services do not.
    const auto read = m_services.installedVersion;
    const InstalledAppVersion installed = co_await read();
    if (!self)
        co_return;
    m_installedVersionLabel = UpdateDialogController::formatAppVersionWithBuild(installed.version, installed.buildNumber);
    emit changed();
}

QVariantList SettingsAboutController::licences()
{
    static const char *const kLibraries[][2] = {
        {"Qt 6", "LGPL-3.0-only"},
        {"QCoro", "MIT"},
        {"QtKeychain", "BSD-3-Clause"},
        {"libmpv", "LGPL-2.1-or-later"},
        {"SQLite", "Public domain"},
        {"OpenSSL", "Apache-2.0"},
        {"zlib", "Zlib"},
        {"libzip", "BSD-3-Clause"},
        {"simdjson", "Apache-2.0"},
        {"Expat", "MIT"},
        {"libqrencode", "LGPL-2.1-or-later"},
        {"Phosphor Icons", "MIT"},
    };
    QVariantList list;
    // Each row becomes a map whose keys, "name" and "licence", are what the page looks up, so
    // renaming one here means renaming it there.
    for (const auto &library : kLibraries)
        list.append(QVariantMap{{QStringLiteral("name"), QString::fromUtf8(library[0])},
                                {QStringLiteral("licence"), QString::fromUtf8(library[1])}});
    return list;
}

void SettingsAboutController::checkForUpdates()
{
    if (m_checking)
        return;
    // Raised before the check starts, so a further call returns early until the check fails or its
    // dialog closes.
    m_checking = true;
    m_updateStatusText = AppTexts::instance().table().settingsCheckingForUpdates();
    emit changed();
    track(runCheck());
}

QCoro::Task<> SettingsAboutController::runCheck()
{
    const QPointer<SettingsAboutController> self(this);
    const auto check = m_services.checkForUpdate;
    const AppLocalizations &l10n = AppTexts::instance().table();
    std::optional<AppUpdateCheckResult> result;
    std::exception_ptr failure;
    // The exception is kept rather than handled in the catch, so the test of self below covers
    // success and failure alike before a member is touched.
    try {
        result = co_await check();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        m_updateStatusText = l10n.settingsUpdateCheckUnavailable();
        // No dialog follows a failure, so nothing else would end the check; left set, the flag
        // would block later ones.
        m_checking = false;
        emit changed();
        emit notice(QStringLiteral("error"), l10n.settingsUpdateCheckFailed());
        diagnostics().warning(QStringLiteral("GENERAL"), QStringLiteral("Update check failed"), std::nullopt, failure);
        co_return;
    }
    // The result is certain to hold a value here, since the failure branch has returned. The label
    // is renewed from the version the check reported.
    m_installedVersionLabel = UpdateDialogController::formatAppVersionWithBuild(result->currentVersion, result->currentBuildNumber);
    m_updateStatusText = result->isUpdateAvailable ? l10n.settingsUpdateAvailable(result->latestVersion)
                                                   : l10n.settingsUpdateAlreadyLatest();
    emit changed();
    // m_checking is still true at this point: whoever shows the dialog must call
    // updateDialogClosed(), or further checks are ignored.
    emit updateChecked(QVariant::fromValue(*result));
}

void SettingsAboutController::updateDialogClosed()
{
    // A call when no check is open changes nothing and emits nothing.
    if (!m_checking)
        return;
    m_checking = false;
    emit changed();
}

void SettingsAboutController::openLink(const QUrl &address, const QString &errorText)
{
    // Evaluated left to right: an invalid address never reaches the browser, and a missing openUrl
    // function counts as a failure to open.
    if (!address.isValid() || !m_services.openUrl || !m_services.openUrl(address))
        emit notice(QStringLiteral("error"), errorText);
}

void SettingsAboutController::track(QCoro::Task<> task)
{
    // Every step catches its own failures; a stray one still reaches the log.
    m_work.run(std::move(task), QStringLiteral("SETTINGS"), [](const QString &error) { return QStringLiteral("SettingsAboutController: ") + error; });
}

QCoro::Task<> SettingsAboutController::settled()
{
    co_await m_work.drain();
}
