#include "features/profile/domain/profile_pin_policy.h"

#include <gtest/gtest.h>

TEST(ProfilePinPolicy, AcceptsNoPinTheKeptPinOrFourToSixDigits)
{
    struct Case {
        const char *pin;
        std::optional<QString> existing;
        bool valid;
    };
    const Case cases[] = {
        {"", std::nullopt, true},
        {"123", std::nullopt, false},
        {"1234", std::nullopt, true},
        {"0012", std::nullopt, true},
        {"12345", std::nullopt, true},
        {"123456", std::nullopt, true},
        {"1234567", std::nullopt, false},
        {" 1234", std::nullopt, false},
        {"1234\n", std::nullopt, false},
        {"12a4", std::nullopt, false},
        {"12a4", QStringLiteral("12a4"), true},
        {"abcd", QStringLiteral("wxyz"), false},
        {"wxyz", QStringLiteral("wxyz"), true},
        {"١٢٣٤", std::nullopt, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isValidProfilePin(QString::fromUtf8(c.pin), c.existing), c.valid) << c.pin;
}
