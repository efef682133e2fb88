// The checks of the account forms: the address, and the rules of a new password in their order.
#include "features/auth/domain/account_form_rules.h"

#include <gtest/gtest.h>

TEST(AccountFormRules, NewPasswordsBreakTheFirstRuleInOrder)
{
    // Twelve characters with one of each required kind: the shortest password that passes.
    const QString fine = QStringLiteral("Aa1!") + QString(8, 'x');
    struct Case {
        QString password;
        PasswordProblem problem;
    };
    // Lengths 11, 12, 128 and 129 sit on both sides of the two limits. The later rows are long
    // enough, so only the missing kind of character can refuse them. Quote, space, backtick and
    // tilde do not count as special, nor "é" as a lowercase letter. The last row has 14 characters
    // with its spaces and 10 without, so passing shows that passwords are not trimmed.
    const Case cases[] = {
        {QString(), PasswordProblem::empty},
        {QStringLiteral("Aa1!xxxxxxx"), PasswordProblem::tooShort},
        {fine, PasswordProblem::none},
        {QStringLiteral("Aa1!") + QString(124, 'x'), PasswordProblem::none},
        {QStringLiteral("Aa1!") + QString(125, 'x'), PasswordProblem::tooLong},
        {QStringLiteral("AAAA1111!!!!"), PasswordProblem::noLowercase},
        {QStringLiteral("aaaa1111!!!!"), PasswordProblem::noUppercase},
        {QStringLiteral("Aaaaaaaaa!!!"), PasswordProblem::noDigit},
        {QStringLiteral("Aaaaaaaa1111"), PasswordProblem::noSpecial},
        {QStringLiteral("Aaaaaaaa11\" `~"), PasswordProblem::noSpecial},
        {QStringLiteral("Éééééééé1!!!"), PasswordProblem::noLowercase},
        {QStringLiteral("  Aa1!xxxxxx  "), PasswordProblem::none},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AccountFormRules::checkNewPassword(c.password), c.problem) << c.password.toStdString();
    for (const QChar special : QStringLiteral("!@#$%^&*()_+-=[]{};':\\|,.<>/?"))
        EXPECT_TRUE(AccountFormRules::isSpecialCharacter(special)) << QString(special).toStdString();
}

TEST(AccountFormRules, AddressesAreTrimmedBeforeTheyAreChecked)
{
    // Spaces alone become nothing once trimmed, hence empty and not malformed.
    EXPECT_EQ(AccountFormRules::checkEmail(QStringLiteral("   ")), EmailProblem::empty);
    EXPECT_EQ(AccountFormRules::checkEmail(QStringLiteral("no-at-sign")), EmailProblem::malformed);
    EXPECT_EQ(AccountFormRules::checkEmail(QStringLiteral(" someone@example.org ")), EmailProblem::none);
}
