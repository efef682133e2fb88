/*
 * Sends one password reset request at a time and keeps its outcome in two flags, with a failure
 * text going out by signal.
 */
#include "features/auth/presentation/forgot_password_controller.h"

#include "core/di/service_locator.h"
#include "core/errors/api_exception.h"
#include "core/l10n/app_texts.h"
#include "features/auth/data/auth_repository.h"

ForgotPasswordController::ForgotPasswordController(QObject *parent) : QObject(parent) {}

AuthRepository *ForgotPasswordController::repository() const
{
    return m_repository ? m_repository : &serviceLocator().get<AuthRepository>();
}

void ForgotPasswordController::submit(const QString &email)
{
    send(email);
}

QCoro::Task<> ForgotPasswordController::send(QString email)
{
    if (m_sending || m_sent)
        co_return;
    m_sending = true;
    emit changed();
    // The controller may be destroyed while the request is suspended, so after the await members
    // are touched only if this pointer still holds.
    const QPointer<ForgotPasswordController> self(this);
    std::optional<QString> failure;
    try {
        co_await repository()->requestPasswordReset(email.trimmed());
    } catch (const api::NetworkException &) {
        failure = AppTexts::instance().table().authErrorConnection();
    } catch (...) {
        failure = AppTexts::instance().table().forgotPasswordFailed();
    }
    if (!self)
        co_return;
    m_sending = false;
    // A failure leaves this false and the next submit goes through; a success makes the guard
    // above ignore later ones.
    m_sent = !failure;
    emit changed();
    if (failure)
        emit failed(*failure);
}
