#pragma once

// Guards a dialog or page opened by an activation key that is still held: the repeats and the release of
// the keys held when the guard was created are swallowed before the guarded content sees them, so its
// focused button does not act on them; a fresh press of the same key acts normally.
#include <QObject>
#include <QQuickItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// Which keys are down now, seen by an application filter before any view.
class HeldKeys : public QObject {
    Q_OBJECT

public:
    static HeldKeys &instance();
    void install();
    QSet<int> held() const { return m_held; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HeldKeys() = default;
    QSet<int> m_held;
    bool m_installed = false;
};

class HeldActivationKeyGuard : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit HeldActivationKeyGuard(QQuickItem *parent = nullptr);
    explicit HeldActivationKeyGuard(const QSet<int> &heldNow, QQuickItem *parent = nullptr);
    ~HeldActivationKeyGuard() override;

    QSet<int> heldAtOpen() const { return m_heldAtOpen; }
    enum class Decision { pass, handled };
    Decision onKey(int key, bool isRelease, bool isAutoRepeat);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSet<int> m_heldAtOpen;
};
