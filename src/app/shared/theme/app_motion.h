#pragma once

// Whether the platform asks for reduced motion. The animated shared views read it: with it, every
// animated change takes effect at once and looping placeholders stand still. The desktop stand-in
// platform has no such setting, so it starts off; the gallery and tests switch it.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppMotion final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduced READ reduced WRITE setReduced NOTIFY reducedChanged)

public:
    static AppMotion &instance();
    static AppMotion *create(class QQmlEngine *, class QJSEngine *);

    bool reduced() const { return m_reduced; }
    void setReduced(bool reduced);

    // `milliseconds`, or 0 under reduced motion.
    Q_INVOKABLE int duration(int milliseconds) const { return m_reduced ? 0 : milliseconds; }
    // Writes `value` to the property through its interceptors and keeps its binding: a disabled
    // Behavior then stops its running animation and takes the value at once.
    Q_INVOKABLE void settle(QObject *target, const QString &property, const QVariant &value) const;

signals:
    void reducedChanged();

private:
    AppMotion() = default;
    bool m_reduced = false;
};
