#pragma once

// The one PIN entry of the profiles feature: C++ asks through `ProfilePinDialogs`, a QML host shows a
// ProfilePinDialog for each request. The dialog only learns the PIN's length and whether it is all
// digits; the typed text is compared here, and a request ends once, with true for the right PIN or
// false when dismissed.
#include "features/profile/presentation/profile_pin_prompt.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ProfilePinRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ProfilePinDialogs")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(int expectedLength READ expectedLength CONSTANT)
    Q_PROPERTY(bool numeric READ numeric CONSTANT)

public:
    ProfilePinRequest(QString expectedPin, QString message, QString title, QObject *parent = nullptr);

    const QString &title() const { return m_title; }
    const QString &message() const { return m_message; }
    int expectedLength() const { return int(m_expectedPin.size()); }
    bool numeric() const;
    bool isFinished() const { return m_finished; }

    // Every change of the field: compared once it has the expected length.
    Q_INVOKABLE void textEdited(const QString &text);
    // Enter or the keyboard's done action: compared at whatever length.
    Q_INVOKABLE void submit(const QString &text);
    Q_INVOKABLE void dismiss();

signals:
    // The text was wrong: the dialog clears its field and says so; it stays open.
    void rejected();
    void finished(bool confirmed);

private:
    void compare(const QString &text);
    void finish(bool confirmed);

    QString m_expectedPin;
    QString m_message;
    QString m_title;
    bool m_finished = false;
};

class ProfilePinDialogs final : public QObject, public ProfilePinPrompt {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ProfilePinDialogs &instance();
    static ProfilePinDialogs *create(class QQmlEngine *, class QJSEngine *);

    // A request that nobody shows stays open until it is dismissed.
    QCoro::Task<bool> showProfilePinDialog(QString expectedPin, QString message, QString title) override;

signals:
    void requested(ProfilePinRequest *request);

private:
    ProfilePinDialogs() = default;
};
