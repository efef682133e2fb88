/*
 * Runs one delayed update check and holds its result until the main page can show it. Uncovering
 * starts the timer, runCheck fills m_pending, and showPending emits the offer as soon as the page
 * is current and uncovered, whichever of these comes last.
 */
#include "core/update/app_startup_update_prompt.h"

#include "core/storage/preferences_store.h"

#include <QDebug>

AppStartupUpdatePrompt::AppStartupUpdatePrompt(Clock &clock, Check check, PreferencesStore *preferences,
                                               QObject *parent)
    : QObject(parent), m_clock(clock), m_check(std::move(check)), m_preferences(preferences)
{
}

AppStartupUpdatePrompt::~AppStartupUpdatePrompt()
{
    *m_alive = false;
}

void AppStartupUpdatePrompt::setCovered(bool covered)
{
    m_covered = covered;
    // Only the first uncovering starts the timer; later ones find it set.
    if (!covered && !m_startTimer)
        m_startTimer = m_clock.startTimer(kStartDelay, [this] { runCheck(); });
    showPending();
}

void AppStartupUpdatePrompt::setRouteCurrent(bool current)
{
    m_routeCurrent = current;
    showPending();
}

QCoro::Task<> AppStartupUpdatePrompt::runCheck()
{
    if (m_checkStarted || !m_check)
        co_return;
    m_checkStarted = true;
    // The object may be destroyed during the await, so the coroutine keeps its own share of the
    // flag and tests it before touching a member.
    const auto alive = m_alive;
    try {
        const AppUpdateCheckResult result = co_await m_check();
        if (!*alive || !result.isUpdateAvailable)
            co_return;
        if (!result.isMandatory && m_preferences &&
            m_preferences->getString(QString::fromLatin1(kPromptedReleaseKey)) == result.remoteReleaseKey())
            co_return;
        m_pending = result;
        showPending();
    } catch (const std::exception &error) {
        qDebug().noquote() << "[StartupUpdatePrompt] Update check skipped:" << error.what();
    }
}

void AppStartupUpdatePrompt::showPending()
{
    if (!m_pending || !m_routeCurrent || m_covered)
        return;
    const AppUpdateCheckResult result = *m_pending;
    // Cleared before the signal, so a slot that calls setCovered or setRouteCurrent cannot trigger
    // the same offer twice.
    m_pending.reset();
    emit offer(result);
}

void AppStartupUpdatePrompt::offerClosed(const AppUpdateCheckResult &result)
{
    if (!m_preferences)
        return;
    try {
        m_preferences->setString(QString::fromLatin1(kPromptedReleaseKey), result.remoteReleaseKey());
    } catch (const std::exception &error) {
        qDebug().noquote() << "[StartupUpdatePrompt] Could not record the offer:" << error.what();
    }
}
