#pragma once

// Raw libmpv property access for callers that tune the engine themselves.
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

class NativePlayer {
public:
    using Setter = std::function<QCoro::Task<>(const QString &name, const QString &value)>;

    explicit NativePlayer(Setter setter)
        : m_setter(std::move(setter))
    {
    }

    // Waits until the engine and its video output are ready, so the value lands after the output's own
    // settings; fails once the player is disposed.
    QCoro::Task<> setProperty(const QString &name, const QString &value) const { return m_setter(name, value); }

private:
    Setter m_setter;
};
