/*
 * Checks the e-mail address and a new password by plain rules without state and reports the first
 * problem found as an enum value, leaving the wording to the caller.
 */
#include "features/auth/domain/account_form_rules.h"

#include "core/utils/email_validation.h"

namespace AccountFormRules {
namespace {

constexpr char16_t kSpecialCharacters[] = u"!@#$%^&*()_+-=[]{};':\\|,.<>/?";

template <typename Predicate> bool any(const QString &text, Predicate predicate)
{
    return std::any_of(text.cbegin(), text.cend(), predicate);
}

} // namespace

EmailProblem checkEmail(const QString &email)
{
    // Trimming serves only this test; the address goes on to the format check as typed, with any
    // spaces around it.
    if (email.trimmed().isEmpty())
        return EmailProblem::empty;
    return isValidEmailInput(email) ? EmailProblem::none : EmailProblem::malformed;
}

bool isSpecialCharacter(QChar c)
{
    // The view ends before the array's terminating null, so a null character is not taken for a
    // special one.
    return QStringView(kSpecialCharacters).contains(c);
}

PasswordProblem checkNewPassword(const QString &password)
{
    if (password.isEmpty())
        return PasswordProblem::empty;
    if (password.size() < kMinPasswordLength)
        return PasswordProblem::tooShort;
    if (password.size() > kMaxPasswordLength)
        return PasswordProblem::tooLong;
    // "abcdefghijkl" has the 12 characters needed and passes here, then stops at the next test
    // with noUppercase. A letter such as "é" counts towards the length but meets none of the
    // character rules.
    if (!any(password, [](QChar c) { return c >= u'a' && c <= u'z'; }))
        return PasswordProblem::noLowercase;
    if (!any(password, [](QChar c) { return c >= u'A' && c <= u'Z'; }))
        return PasswordProblem::noUppercase;
    if (!any(password, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return PasswordProblem::noDigit;
    if (!any(password, isSpecialCharacter))
        return PasswordProblem::noSpecial;
    return PasswordProblem::none;
}

} // namespace AccountFormRules
