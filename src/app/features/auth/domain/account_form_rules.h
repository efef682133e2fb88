#pragma once

// The checks of the account forms, before anything is sent: the e-mail address, and the password rules
// of a new account (length in UTF-16 code units, then one each of ASCII lower case, upper case, digit
// and the 29 special characters). Sign-in only asks for a password, of any form.
#include <QString>

enum class EmailProblem { none, empty, malformed };
enum class PasswordProblem { none, empty, tooShort, tooLong, noLowercase, noUppercase, noDigit, noSpecial };

namespace AccountFormRules {

inline constexpr qsizetype kMinPasswordLength = 12;
inline constexpr qsizetype kMaxPasswordLength = 128;

// Empty after trimming, or not an address as `isValidEmailInput` reads it.
EmailProblem checkEmail(const QString &email);
// The first rule the password breaks, in the order above; it is checked exactly as typed.
PasswordProblem checkNewPassword(const QString &password);
bool isSpecialCharacter(QChar c);

} // namespace AccountFormRules
