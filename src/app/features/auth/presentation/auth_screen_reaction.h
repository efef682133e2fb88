#pragma once

// How an account screen reacts to the sign-in state: once signed in it asks to leave (once, while it is
// the current page); a new error message is shown once and the error is reset a little later, so the
// same message after another attempt shows again.
#include "features/auth/providers/auth_notifier.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class AuthScreenReaction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *auth READ auth WRITE setAuth NOTIFY authChanged)
    // The sign-in screen leaves only while it is the current page; the registration screen always.
    Q_PROPERTY(bool isCurrentPage MEMBER m_isCurrentPage)
    // The sign-in screen may leave again after a sign-out; the registration screen leaves once for good.
    Q_PROPERTY(bool leavesOncePerSignIn MEMBER m_leavesOncePerSignIn)
    // Every error is reset this long after it was shown (an earlier one's reset also ends a later error).
    Q_PROPERTY(int resetDelayMs MEMBER m_resetDelayMs)

public:
    static constexpr int kErrorResetDelayMs = 3000;

    explicit AuthScreenReaction(QObject *parent = nullptr);

    QObject *auth() const { return m_auth; }
    void setAuth(QObject *auth);

signals:
    void authChanged();
    // After the current frame the screen shows it in an error snack bar.
    void showError(const QString &message);
    void leave();

private:
    void react();

    QPointer<AuthNotifier> m_auth;
    int m_resetDelayMs = kErrorResetDelayMs;
    QString m_lastError;
    bool m_isCurrentPage = true;
    bool m_leavesOncePerSignIn = true;
    bool m_left = false;
};
