/*
 * Keeps one optional progress value and a failure flag, from which the dialog's text and buttons
 * follow. started() fills the value before any report arrives, progressed() replaces it when the
 * visible text would change, and finishedWithError() empties it, which makes the state idle again.
 */
#include "core/update/update_install_state.h"

#include "l10n/app_localizations.h"

#include <cmath>

void UpdateInstallState::started()
{
    m_failed = false;
    m_progress = WindowsUpdateProgress{WindowsUpdatePhase::downloading, std::nullopt};
}

int UpdateInstallState::wholePercent(double fraction)
{
    return static_cast<int>(std::floor(fraction * 100));
}

bool UpdateInstallState::progressed(const WindowsUpdateProgress &progress)
{
    // Within a phase a report is dropped while the shown percent stays the same: 0.427 after 0.421
    // gives 42 both times. A fraction that appears or disappears counts as a change.
    if (m_progress && m_progress->phase == progress.phase) {
        if (!m_progress->fraction && !progress.fraction)
            return false;
        if (m_progress->fraction && progress.fraction &&
            wholePercent(*m_progress->fraction) == wholePercent(*progress.fraction))
            return false;
    }
    m_progress = progress;
    return true;
}

void UpdateInstallState::finishedWithError(bool cancelled)
{
    m_progress.reset();
    m_failed = !cancelled;
}

bool UpdateInstallState::showsCancel() const
{
    return m_progress && m_progress->phase == WindowsUpdatePhase::downloading;
}

QString UpdateInstallState::statusText(const AppLocalizations &texts) const
{
    if (!m_progress)
        return {};
    switch (m_progress->phase) {
    case WindowsUpdatePhase::downloading:
        if (m_progress->fraction)
            return texts.updateDownloading() + QLatin1Char(' ') + QString::number(wholePercent(*m_progress->fraction)) +
                   QStringLiteral(" %");
        return texts.updateDownloading();
    case WindowsUpdatePhase::verifying:
        return texts.updateVerifying();
    // Leaves the switch for the shared return, which also covers a value outside the enumeration.
    case WindowsUpdatePhase::installing:
        break;
    }
    return texts.updateInstalling();
}
