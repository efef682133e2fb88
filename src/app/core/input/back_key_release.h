#pragma once

// The process-wide slot through which a view that acted on a Back key-down (closed a dialog, left a
// screen) keeps that key's repeats and release from every other view. Its filter sees key events before
// any view does.
#include "core/input/key_release_guard.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;

class BackKeyRelease final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static BackKeyRelease &instance();
    static BackKeyRelease *create(class QQmlEngine *, class QJSEngine *);

    void takeReleaseOf(const remote_keys::KeyEventInfo &keyDown);
    void takeReleaseOf(const QKeyEvent &keyDown);
    // For views: the Back key of the event being handled now (the last key-down the filter saw).
    Q_INVOKABLE void takeReleaseOfCurrentKey();

    bool holdsKey() const { return m_guard.holdsKey(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BackKeyRelease() : m_guard(KeyReleaseGuard::Repeats::swallow) {}
    void install();

    KeyReleaseGuard m_guard;
    remote_keys::KeyEventInfo m_lastKeyDown;
    bool m_installed = false;
};
