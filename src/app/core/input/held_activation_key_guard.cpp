/*
 * Records which keys are down across the application and lets a new guard swallow the rest of the
 * activation keys already held. HeldKeys fills its set through an application filter; the guard
 * copies the activation keys out of it once, at construction, and from then on filters window key
 * events itself, asking onKey about each.
 */
#include "core/input/held_activation_key_guard.h"

#include "core/input/remote_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

HeldKeys &HeldKeys::instance()
{
    static HeldKeys *keys = new HeldKeys;
    return *keys;
}

void HeldKeys::install()
{
    if (m_installed || !QCoreApplication::instance())
        return;
    m_installed = true;
    QCoreApplication::instance()->installEventFilter(this);
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    // An application filter sees the same key event again for each receiver, so only the window's
    // copy is counted.
    if (watched->isWindowType() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A repeat can arrive as release and press pairs; a release flagged as auto-repeat
        // therefore leaves the key in the set.
        if (event->type() == QEvent::KeyPress)
            m_held.insert(key->key());
        else if (!key->isAutoRepeat())
            m_held.remove(key->key());
    }
    return QObject::eventFilter(watched, event);
}

namespace {

QSet<int> heldActivationKeys(const QSet<int> &held)
{
    QSet<int> keys;
    for (int key : held)
        if (remote_keys::isActivationKey(key))
            keys.insert(key);
    return keys;
}

} // namespace

// The comma expression installs the tracker before its set is read. If this is the first install,
// the set is still empty and the guard has nothing to swallow.
HeldActivationKeyGuard::HeldActivationKeyGuard(QQuickItem *parent)
    : HeldActivationKeyGuard((HeldKeys::instance().install(), HeldKeys::instance().held()), parent)
{
}

HeldActivationKeyGuard::HeldActivationKeyGuard(const QSet<int> &heldNow, QQuickItem *parent)
    : QQuickItem(parent), m_heldAtOpen(heldActivationKeys(heldNow))
{
    if (!m_heldAtOpen.isEmpty() && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

HeldActivationKeyGuard::Decision HeldActivationKeyGuard::onKey(int key, bool isRelease, bool isAutoRepeat)
{
    if (!m_heldAtOpen.contains(key))
        return Decision::pass;
    if (isAutoRepeat)
        return Decision::handled;
    // Either event ends the hold for this key. A press that is no repeat means the old release
    // never came through here, so it passes as a new press.
    m_heldAtOpen.remove(key);
    return isRelease ? Decision::handled : Decision::pass;
}

HeldActivationKeyGuard::~HeldActivationKeyGuard()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool HeldActivationKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWindowType() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QQuickItem::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    return onKey(key->key(), event->type() == QEvent::KeyRelease, key->isAutoRepeat()) == Decision::handled;
}
