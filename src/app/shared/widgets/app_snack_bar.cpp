/*
 * Turns each request for a message into the `requested` signal, tagged with its kind. C++ and QML
 * share one instance, so a receiver connected to it hears both. Nothing is stored here: a request
 * made while no receiver is connected is lost.
 */
#include "shared/widgets/app_snack_bar.h"

#include <QQmlEngine>

AppSnackBar &AppSnackBar::instance()
{
    static AppSnackBar *bar = new AppSnackBar;
    return *bar;
}

AppSnackBar *AppSnackBar::create(QQmlEngine *, QJSEngine *)
{
    // Keeps the engine from deleting the shared object, which C++ callers may still use after the
    // engine is gone.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

void AppSnackBar::error(const QString &message, int durationMs, const QString &semanticsLabel)
{
    emit requested(QStringLiteral("error"), message, durationMs, semanticsLabel);
}

void AppSnackBar::success(const QString &message, int durationMs, const QString &semanticsLabel)
{
    emit requested(QStringLiteral("success"), message, durationMs, semanticsLabel);
}

void AppSnackBar::warning(const QString &message, int durationMs)
{
    emit requested(QStringLiteral("warning"), message, durationMs, QString());
}

void AppSnackBar::info(const QString &message, int durationMs)
{
    emit requested(QStringLiteral("info"), message, durationMs, QString());
}

void AppSnackBar::show(const QString &kind, const QString &message, int durationMs)
{
    emit requested(kind, message, durationMs, QString());
}
