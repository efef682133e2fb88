/*
 * Connects key events and platform Back calls to the DoubleBackExit count and turns its outcome
 * into signals; showing the message and quitting are left to whoever handles them. A Back key
 * arrives through keyPressEvent, which also registers it with the guard, and the application
 * filter then swallows its release. A platform Back has no key to guard and is offered to the
 * focused view first.
 */
#include "core/input/double_back_exit_scope.h"

#include "core/utils/clock.h"

#include <QCoreApplication>
#include <QKeyEvent>

DoubleBackExitScope::DoubleBackExitScope(QQuickItem *parent) : DoubleBackExitScope(Clock::system(), parent) {}

DoubleBackExitScope::DoubleBackExitScope(Clock &clock, QQuickItem *parent) : QQuickItem(parent), m_exit(clock)
{
    // DoubleBackExit starts with the exit enabled; here Back may quit only after the property has
    // been set to true.
    m_exit.setExitEnabled(false);
    setFlag(ItemIsFocusScope, false);
    setActiveFocusOnTab(false);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

DoubleBackExitScope::~DoubleBackExitScope()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void DoubleBackExitScope::setExitEnabled(bool enabled)
{
    if (m_exit.exitEnabled() == enabled)
        return;
    m_exit.setExitEnabled(enabled);
    emit exitEnabledChanged();
}

void DoubleBackExitScope::setExitWindowMs(int ms)
{
    if (m_exitWindowMs == ms)
        return;
    m_exitWindowMs = ms;
    m_exit.setExitWindow(std::chrono::milliseconds(ms));
    emit exitWindowMsChanged();
}

void DoubleBackExitScope::setBackToHome(const QJSValue &step)
{
    m_backToHome = step;
    emit backToHomeChanged();
}

void DoubleBackExitScope::setOfferToFocusedView(const QJSValue &offer)
{
    m_offerToFocusedView = offer;
    emit offerToFocusedViewChanged();
}

void DoubleBackExitScope::keyPressEvent(QKeyEvent *event)
{
    // With neither exit nor home step set, Back goes on to the parent like any other key.
    if (!answersBack() || !remote_keys::isBackKey(event->key())) {
        QQuickItem::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key is consumed but counted once; otherwise its repeats would pass for the second
    // press and exit.
    if (event->isAutoRepeat())
        return;
    // Registered before acting, because the home step or a signal handler may move the focus, and
    // the release would then reach another view.
    m_takenBack.take(remote_keys::KeyEventInfo::from(*event).physicalKey);
    unclaimedBack();
}

void DoubleBackExitScope::keyReleaseEvent(QKeyEvent *event)
{
    if (answersBack() && remote_keys::isBackKey(event->key())) {
        event->accept();
        return;
    }
    QQuickItem::keyReleaseEvent(event);
}

bool DoubleBackExitScope::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the same key event again for each receiver; only the window's copy is put to
    // the guard.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWindowType())
        return m_takenBack.swallow(remote_keys::KeyEventInfo::from(*static_cast<QKeyEvent *>(event)));
    return QQuickItem::eventFilter(watched, event);
}

void DoubleBackExitScope::platformBack()
{
    if (!answersBack())
        return;
    if (m_offerToFocusedView.isCallable()) {
        const QJSValue taken = m_offerToFocusedView.call();
        // Only a real true counts as taken; undefined or a script error lets Back go on.
        if (taken.isBool() && taken.toBool())
            return;
    }
    unclaimedBack();
}

void DoubleBackExitScope::unclaimedBack()
{
    std::function<bool()> backToHome;
    // When no step is set the function stays empty, which DoubleBackExit reads as having no step
    // to take.
    if (m_backToHome.isCallable())
        backToHome = [this] {
            const QJSValue done = m_backToHome.call();
            return done.isBool() && done.toBool();
        };
    switch (m_exit.unclaimedBack(backToHome)) {
    case DoubleBackExit::Outcome::wentHome:
    case DoubleBackExit::Outcome::nothing:
        break;
    case DoubleBackExit::Outcome::showedMessage:
        emit showExitMessage(m_message);
        break;
    case DoubleBackExit::Outcome::exit:
        emit exitRequested();
        break;
    }
}
