#pragma once

// The field messages of the account forms in the app's language, for the views: an empty text when the
// field is fine.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AccountFormValidator final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The sign-in form asks for the address by its label when it is empty.
    Q_INVOKABLE QString signInEmail(const QString &email) const;
    // Registration and password reset.
    Q_INVOKABLE QString requiredEmail(const QString &email) const;
    Q_INVOKABLE QString signInPassword(const QString &password) const;
    Q_INVOKABLE QString newPassword(const QString &password) const;
    Q_INVOKABLE QString confirmation(const QString &confirmation, const QString &password) const;
};
