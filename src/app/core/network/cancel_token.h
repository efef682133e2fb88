#pragma once

// A cancellation handle that callers keep while a request runs. Copies share one state, so whoever holds
// a copy can cancel the transfer and everyone who watches it learns of it.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class CancelTokenState : public QObject {
    Q_OBJECT
public:
    bool cancelled = false;
    QString reason;

Q_SIGNALS:
    void cancelledNow();
};

class CancelToken {
public:
    CancelToken();

    // The first call wins; later calls keep the first reason.
    void cancel(const QString &reason = QStringLiteral("cancelled"));
    bool isCancelled() const { return m_state->cancelled; }
    const QString &reason() const { return m_state->reason; }

    // Runs `action` in `context` when the token is cancelled; the connection dies with `context`.
    QMetaObject::Connection onCancel(QObject *context, std::function<void()> action) const;

    bool operator==(const CancelToken &other) const { return m_state == other.m_state; }

private:
    std::shared_ptr<CancelTokenState> m_state;
};
