#pragma once

// The floating snack bars of the application, as the QML singleton AppSnackBar: any view asks for one,
// and the one AppSnackBarHost of the window shows it, replacing what it showed before.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppSnackBar final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static AppSnackBar &instance();
    static AppSnackBar *create(class QQmlEngine *, class QJSEngine *);

    // A message of at most three lines; `semanticsLabel` replaces it for assistive technology when given.
    // Without a duration a message stays long enough to be read, an error until it is read.
    Q_INVOKABLE void error(const QString &message, int durationMs = 0, const QString &semanticsLabel = {});
    Q_INVOKABLE void success(const QString &message, int durationMs = 0, const QString &semanticsLabel = {});
    Q_INVOKABLE void warning(const QString &message, int durationMs = 0);
    Q_INVOKABLE void info(const QString &message, int durationMs = 0);
    // One of the four by its kind: "error", "warning", "info" or "success".
    Q_INVOKABLE void show(const QString &kind, const QString &message, int durationMs = 0);

signals:
    // `kind` is "error", "warning", "info" or "success".
    void requested(const QString &kind, const QString &message, int durationMs, const QString &semanticsLabel);

private:
    AppSnackBar() = default;
};
