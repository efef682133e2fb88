/*
 * Connects the update prompt and the in-place installer to QML. One controller passes the covered
 * and route flags down to the prompt and its offers up as variants; the other holds the offered
 * release and runs its install as a coroutine. install() creates the token and marks the state
 * started before runInstall() copies what it needs. cancel() and dismissed() only signal the
 * token; the state follows when the coroutine sees the install end.
 */
#include "shared/widgets/update/update_prompt_controller.h"

#include "build_settings.h"
#include "core/di/service_locator.h"
#include "core/errors/http_client_error.h"
#include "core/l10n/app_texts.h"
#include "core/storage/preferences_store.h"
#include "core/update/app_update_service.h"
#include "core/update/windows_app_update_installer.h"
#include "core/utils/clock.h"

#include <QDesktopServices>

namespace {

AppStartupUpdatePrompt::Check serviceCheck()
{
    // Registration is looked up once, when the controller is built, and without the service the
    // prompt gets an empty check. The service itself is fetched at each check.
    if (!serviceLocator().isRegistered<AppUpdateService>())
        return {};
    return [] { return serviceLocator().get<AppUpdateService>().checkForUpdate(); };
}

PreferencesStore *preferences()
{
    return serviceLocator().isRegistered<PreferencesStore>() ? &serviceLocator().get<PreferencesStore>() : nullptr;
}

} // namespace

UpdatePromptController::UpdatePromptController(QObject *parent)
    : QObject(parent), m_prompt(std::make_unique<AppStartupUpdatePrompt>(Clock::system(), serviceCheck(), preferences()))
{
    connect(m_prompt.get(), &AppStartupUpdatePrompt::offer, this,
            [this](const AppUpdateCheckResult &result) { emit offer(QVariant::fromValue(result)); });
}

UpdatePromptController::~UpdatePromptController() = default;

void UpdatePromptController::setCovered(bool covered)
{
    if (m_covered == covered)
        return;
    m_covered = covered;
    // The prompt is told before the signal goes out, so whoever reacts to the signal finds both in
    // agreement.
    m_prompt->setCovered(covered);
    emit coveredChanged();
}

void UpdatePromptController::setRouteCurrent(bool current)
{
    if (m_routeCurrent == current)
        return;
    m_routeCurrent = current;
    m_prompt->setRouteCurrent(current);
    emit routeCurrentChanged();
}

void UpdatePromptController::offerClosed(const QVariant &release)
{
    m_prompt->offerClosed(release.value<AppUpdateCheckResult>());
}

UpdateDialogController::UpdateDialogController(QObject *parent) : QObject(parent) {}

UpdateDialogController::~UpdateDialogController()
{
    *m_alive = false;
    // The flag is already false here, so a progress callback or catch block that still runs after
    // the cancel leaves the destroyed members alone.
    dismissed();
}

void UpdateDialogController::setRelease(const QVariant &release)
{
    m_release = release.value<AppUpdateCheckResult>();
    emit releaseChanged();
}

QString UpdateDialogController::formatAppVersionWithBuild(const QString &version, std::optional<int> build)
{
    return build ? version + QStringLiteral(" (Build ") + QString::number(*build) + QLatin1Char(')') : version;
}

QString UpdateDialogController::installedVersion() const
{
    return formatAppVersionWithBuild(m_release.currentVersion, m_release.currentBuildNumber);
}

QString UpdateDialogController::offeredVersion() const
{
    return formatAppVersionWithBuild(m_release.latestVersion, m_release.latestBuildNumber);
}

bool UpdateDialogController::indeterminate() const
{
    // Holds before the first progress report, and also for a report that carries no fraction.
    return !m_state.progress() || !m_state.progress()->fraction;
}

double UpdateDialogController::fraction() const
{
    // The dereference relies on indeterminate() having ruled out both a missing progress and a
    // missing fraction.
    return indeterminate() ? 0 : *m_state.progress()->fraction;
}

QString UpdateDialogController::statusText() const
{
    return m_state.statusText(AppTexts::instance().table());
}

QString UpdateDialogController::startFailedText() const
{
    return AppTexts::instance().table().updateStartFailed(QString::fromUtf8(BuildSettings::kWebsiteHost));
}

void UpdateDialogController::install()
{
    // A state that is not idle blocks a second install, so a repeated click cannot replace the
    // token of the running one.
    if (!m_state.idle() || !serviceLocator().isRegistered<WindowsAppUpdateInstaller>())
        return;
    m_token = CancelToken();
    m_state.started();
    emit stateChanged();
    runInstall();
}

QCoro::Task<> UpdateDialogController::runInstall()
{
    // These copies live in the coroutine frame and stay valid across the await, even when the
    // dialog is destroyed meanwhile. Members may be touched after it only once the shared flag has
    // been tested.
    const auto alive = m_alive;
    const CancelToken token = *m_token;
    const AppUpdateCheckResult release = m_release;
    WindowsAppUpdateInstaller &installer = serviceLocator().get<WindowsAppUpdateInstaller>();
    WindowsAppUpdateInstaller::ProgressCallback onProgress = [this, alive](const WindowsUpdateProgress &progress) {
        // The flag comes first, because m_state no longer exists once it is false; views are
        // notified only when progressed() returns true.
        if (*alive && m_state.progressed(progress))
            emit stateChanged();
    };
    try {
        co_await installer.install(release, token, onProgress);
    } catch (const HttpClientError &error) {
        if (*alive) {
            // A cancel arrives as an exception too, and the argument tells it apart from a real
            // failure.
            m_state.finishedWithError(error.type() == HttpClientErrorType::cancel);
            emit stateChanged();
        }
    } catch (const UpdateChannelException &error) {
        if (*alive) {
            m_state.finishedWithError(error.code() == QStringLiteral("update_cancelled"));
            emit stateChanged();
        }
    } catch (const std::exception &) {
        if (*alive) {
            m_state.finishedWithError(false);
            emit stateChanged();
        }
    }
}

void UpdateDialogController::cancel()
{
    if (m_token)
        m_token->cancel();
}

bool UpdateDialogController::openUpdateUrl()
{
    // Candidates are tried in order, and the first one the system accepts ends the search.
    for (const QUrl &url : m_release.launchCandidates())
        if (url.isValid() && QDesktopServices::openUrl(url))
            return true;
    return false;
}

void UpdateDialogController::dismissed()
{
    if (m_token)
        m_token->cancel();
}
