#pragma once

// The request of the password reset screen: one at a time, the outcome as the success view or a snack
// bar text. It asks the account repository directly; the sign-in state never changes here.
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class AuthRepository;

class ForgotPasswordController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(bool sent READ sent NOTIFY changed)

public:
    // Uses the account repository of the service locator unless given one.
    explicit ForgotPasswordController(QObject *parent = nullptr);

    void setRepository(AuthRepository *repository) { m_repository = repository; }
    bool sending() const { return m_sending; }
    bool sent() const { return m_sent; }

    // Ignored while a request runs or once it succeeded; the view validates the address first.
    Q_INVOKABLE void submit(const QString &email);
    QCoro::Task<> send(QString email);

signals:
    void changed();
    void failed(const QString &message);

private:
    AuthRepository *repository() const;

    AuthRepository *m_repository = nullptr;
    bool m_sending = false;
    bool m_sent = false;
};
