// The field messages of the account forms: an empty address is said to be required on every form,
// never answered with the field's own label.
#include "features/auth/presentation/account_form_validator.h"

#include "core/l10n/app_texts.h"

#include <gtest/gtest.h>

TEST(AccountFormValidator, AnEmptyAddressIsRequiredAndABadOneInvalid)
{
    const AccountFormValidator validator;
    const AppLocalizations &texts = AppTexts::instance().table();
    EXPECT_EQ(validator.email(QStringLiteral("  ")), texts.authValidationEmailRequired());
    EXPECT_NE(validator.email(QString()), texts.accountEmailLabel());
    EXPECT_EQ(validator.email(QStringLiteral("no-at-sign")), texts.authValidationInvalidEmail());
    EXPECT_EQ(validator.email(QStringLiteral(" someone@example.org ")), QString());
}
