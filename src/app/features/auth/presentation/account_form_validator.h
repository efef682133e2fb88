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
    // Sign-in, registration and password reset say the same of an empty address: it is required.
    Q_INVOKABLE QString email(const QString &email) const;
    Q_INVOKABLE QString signInPassword(const QString &password) const;
    Q_INVOKABLE QString newPassword(const QString &password) const;
    Q_INVOKABLE QString confirmation(const QString &confirmation, const QString &password) const;
};
