/*
 * An application-wide event filter records the latest key-down and asks the guard whether to
 * swallow each key event. A view that acts on Back calls one of the take methods, which names the
 * key to the guard; from then on the filter, not the view, deals with that key.
 */
#include "core/input/back_key_release.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlEngine>

BackKeyRelease &BackKeyRelease::instance()
{
    // Created on first use and never deleted, so it cannot be destroyed ahead of code that still
    // uses it at exit.
    static BackKeyRelease *release = new BackKeyRelease;
    return *release;
}

BackKeyRelease *BackKeyRelease::create(QQmlEngine *, QJSEngine *)
{
    BackKeyRelease &release = instance();
    // Without this the QML engine could take ownership and delete the shared object.
    QQmlEngine::setObjectOwnership(&release, QQmlEngine::CppOwnership);
    release.install();
    return &release;
}

void BackKeyRelease::takeReleaseOf(const remote_keys::KeyEventInfo &keyDown)
{
    m_guard.take(keyDown.physicalKey);
    install();
}

void BackKeyRelease::takeReleaseOf(const QKeyEvent &keyDown)
{
    takeReleaseOf(remote_keys::KeyEventInfo::from(keyDown));
}

void BackKeyRelease::takeReleaseOfCurrentKey()
{
    takeReleaseOf(m_lastKeyDown);
}

void BackKeyRelease::install()
{
    // Does nothing before the application object exists; a later take or create call tries again.
    if (m_installed || !QCoreApplication::instance())
        return;
    m_installed = true;
    QCoreApplication::instance()->installEventFilter(this);
}

bool BackKeyRelease::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    // The application filter sees one event once per receiver on its way; only the window's copy counts.
    if (!watched->isWindowType())
        return false;
    const auto info = remote_keys::KeyEventInfo::from(*static_cast<QKeyEvent *>(event));
    if (info.phase == remote_keys::KeyPhase::down)
        m_lastKeyDown = info;
    return m_guard.swallow(info);
}
