/*
 * Drives the page's one-way shutdown: a close request, then the page reporting closed, then the
 * player's release, then any outside launch. The closing flag also freezes the key, so finish sees
 * the value known when closing began.
 */
#include "features/trailers/presentation/fullscreen_trailer_coordinator.h"

#include <QDesktopServices>
#include <QPointer>

FullscreenTrailerCoordinator::FullscreenTrailerCoordinator(QObject *parent)
    : QObject(parent)
    , m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
}

void FullscreenTrailerCoordinator::keyResolved(const QString &key)
{
    if (!m_closing)
        m_key = key;
}

void FullscreenTrailerCoordinator::close()
{
    if (m_closing)
        return;
    m_closing = true;
    emit closingChanged();
    emit closeRequested();
}

void FullscreenTrailerCoordinator::fallBack()
{
    if (m_closing)
        return;
    // Set before close, whose signals may lead straight to closed and finish.
    m_fallbackStarted = true;
    close();
}

void FullscreenTrailerCoordinator::closed()
{
    if (m_closed)
        return;
    m_closed = true;
    // The page may vanish without close having run; closing is then announced, but no close
    // request is sent.
    if (!m_closing) {
        m_closing = true;
        emit closingChanged();
    }
    finish();
}

QCoro::Task<> FullscreenTrailerCoordinator::finish()
{
    const QPointer<FullscreenTrailerCoordinator> self(this);
    co_await m_controller.stop();
    // The coordinator may be destroyed while stop is awaited.
    if (!self)
        co_return;
    const bool hadKey = !m_key.trimmed().isEmpty();
    const bool launched = m_fallbackStarted && hadKey && TrailerOutsideLauncher::launch(m_key, m_opener);
    emit finished(launched, hadKey);
}
