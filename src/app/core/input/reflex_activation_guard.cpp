/*
 * Swallows activation presses that follow too soon after a view closed or opened.
 * ReflexActivationGuard holds the rule: arm sets a start time, and the next key-down is either
 * taken, together with its repeats and release, or let through. ReflexActivationKeys is the one
 * process-wide filter that records key-down times, arms the guard from them and passes the
 * window's key events through it. Until install has run, no times are recorded and requests to arm
 * have no effect.
 */
#include "core/input/reflex_activation_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlEngine>

#include <utility>

bool ReflexActivationGuard::swallow(const remote_keys::KeyEventInfo &event)
{
    if (m_taken.swallow(event))
        return true;
    if (!m_armedAt || event.phase != remote_keys::KeyPhase::down)
        return false;
    // Any key-down disarms the guard, even one that is let through; only a swallowed press of a
    // run arms it again below.
    const quint64 since = *std::exchange(m_armedAt, std::nullopt);
    // An event stamped before the arming time counts as 0 ms, since the unsigned subtraction would
    // wrap to a huge value.
    const quint64 elapsed = event.timestampMs > since ? event.timestampMs - since : 0;
    const std::chrono::milliseconds window = m_follow == Follow::run ? kRunGap : kReflexWindow;
    if (!remote_keys::isActivationKey(event.key) || elapsed > quint64(window.count()))
        return false;
    // The gap is measured from press to press: after a first press at 0 ms, those at 400 and 800
    // ms are both swallowed, although 800 exceeds the 500 ms gap.
    if (m_follow == Follow::run)
        m_armedAt = event.timestampMs;
    m_taken.take(event.physicalKey);
    return true;
}

ReflexActivationKeys &ReflexActivationKeys::instance()
{
    static ReflexActivationKeys *keys = new ReflexActivationKeys;
    return *keys;
}

ReflexActivationKeys *ReflexActivationKeys::create(QQmlEngine *, QJSEngine *)
{
    ReflexActivationKeys &keys = instance();
    // The object is shared by the whole process, so a QML engine must not delete it.
    QQmlEngine::setObjectOwnership(&keys, QQmlEngine::CppOwnership);
    keys.install();
    return &keys;
}

void ReflexActivationKeys::install()
{
    if (m_installed || !QCoreApplication::instance())
        return;
    m_installed = true;
    QCoreApplication::instance()->installEventFilter(this);
}

void ReflexActivationKeys::guardKeyAfterCurrent()
{
    if (m_installed)
        m_guard.arm(m_lastKeyDownMs);
}

void ReflexActivationKeys::setPageArriving(QObject *navigator, bool arriving)
{
    m_arriving.removeAll(navigator);
    if (arriving && navigator) {
        m_arriving.append(navigator);
        // The presses that continue the run which opened the page, be they before its arrival ends or
        // after, reach nothing of it.
        guardRunOfLastPress();
    }
}

void ReflexActivationKeys::guardRunOfLastPress()
{
    // Equal stamps mean that the last key-down let through was an activation press; a swallowed
    // press updates only the activation stamp.
    if (m_installed && m_lastActivationMs && *m_lastActivationMs == m_lastKeyDownMs)
        m_guard.arm(*m_lastActivationMs, ReflexActivationGuard::Follow::run);
}

bool ReflexActivationKeys::pageArriving()
{
    // A destroyed navigator leaves a null QPointer behind, which would otherwise count as a page
    // still arriving.
    m_arriving.removeAll(nullptr);
    return !m_arriving.isEmpty();
}

bool ReflexActivationKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    // The application filter sees one event once per receiver on its way; only the window's copy counts.
    if (!watched->isWindowType())
        return false;
    const auto info = remote_keys::KeyEventInfo::from(*static_cast<QKeyEvent *>(event));
    const bool activationDown = info.phase == remote_keys::KeyPhase::down && remote_keys::isActivationKey(info.key);
    // The press before decides: one within the run gap makes this one part of the run.
    if (activationDown && m_lastActivationMs && pageArriving())
        m_guard.arm(*m_lastActivationMs, ReflexActivationGuard::Follow::run);
    // Stored only after the arming above, which needs the stamp of the press before this one.
    if (activationDown)
        m_lastActivationMs = info.timestampMs;
    const bool swallowed = m_guard.swallow(info);
    if (info.phase == remote_keys::KeyPhase::down && !swallowed)
        m_lastKeyDownMs = info.timestampMs;
    return swallowed;
}
