/*
 * Runs isValidProfilePin over a table of strings: the empty string and four to six ASCII digits
 * pass, while other lengths, spaces, line breaks, letters and non-ASCII digits fail.
 */
#include "features/profile/domain/profile_pin_policy.h"

#include <gtest/gtest.h>

TEST(ProfilePinPolicy, AcceptsNoPinOrFourToSixDigits)
{
    struct Case {
        const char *pin;
        bool valid;
    };
    const Case cases[] = {
        {"", true},       {"123", false},   {"1234", true},    {"0012", true},  {"12345", true},
        {"123456", true}, {"1234567", false}, {" 1234", false}, {"1234\n", false}, {"12a4", false},
        {"١٢٣٤", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isValidProfilePin(QString::fromUtf8(c.pin)), c.valid) << c.pin;
}
