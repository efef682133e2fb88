/*
 * Gives the views a localized message for each form field by mapping the problems found by
 * AccountFormRules to texts. The sign-in password and the confirmation are checked right here, as
 * they need no more than a test for emptiness or equality.
 */
#include "features/auth/presentation/account_form_validator.h"

#include "core/l10n/app_texts.h"
#include "features/auth/domain/account_form_rules.h"

namespace {

const AppLocalizations &texts()
{
    // The table is asked for on each call instead of being kept, so a message comes from the table
    // in use at that moment.
    return AppTexts::instance().table();
}

} // namespace

QString AccountFormValidator::email(const QString &email) const
{
    // With no default label, a compiler can warn when a new problem has no message yet.
    switch (AccountFormRules::checkEmail(email)) {
    case EmailProblem::empty:
        return texts().authValidationEmailRequired();
    case EmailProblem::malformed:
        return texts().authValidationInvalidEmail();
    case EmailProblem::none:
        break;
    }
    return {};
}

QString AccountFormValidator::signInPassword(const QString &password) const
{
    // The rules for new passwords are not applied here, so a password that breaks them can still
    // be entered to sign in.
    return password.isEmpty() ? texts().authValidationPasswordRequired() : QString();
}

QString AccountFormValidator::newPassword(const QString &password) const
{
    // One message at a time: "abc" is too short and also lacks an upper-case letter, but only the
    // length is reported.
    switch (AccountFormRules::checkNewPassword(password)) {
    case PasswordProblem::empty:
        return texts().authValidationPasswordRequired();
    case PasswordProblem::tooShort:
        return texts().authValidationMinimumLength();
    case PasswordProblem::tooLong:
        return texts().authValidationMaximumLength();
    case PasswordProblem::noLowercase:
        return texts().registerPasswordNoLowercase();
    case PasswordProblem::noUppercase:
        return texts().registerPasswordNoUppercase();
    case PasswordProblem::noDigit:
        return texts().registerPasswordNoDigit();
    case PasswordProblem::noSpecial:
        return texts().registerPasswordNoSpecial();
    case PasswordProblem::none:
        break;
    }
    return {};
}

QString AccountFormValidator::confirmation(const QString &confirmation, const QString &password) const
{
    // Must come before the comparison: two empty fields are equal and would otherwise pass.
    if (confirmation.isEmpty())
        return texts().registerConfirmRequired();
    return confirmation == password ? QString() : texts().registerPasswordsDiffer();
}
