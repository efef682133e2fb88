#include "core/utils/email_validation.h"
#include "core/utils/sensitive_category_policy.h"

#include <gtest/gtest.h>

TEST(SensitiveCategoryPolicy, RecognisesStandaloneAdultWords)
{
    for (const char *name : {"XXX", "Adultes +18", "FR| ADULT", "Érotique", "Films 18+", "18 PLUS", "porn-star", "PORNO",
                             "adults", "18plus"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isSensitiveCategoryName(QString::fromUtf8(name)));
    }
    for (const char *name : {"", "Adultère", "Sexy Hits", "XXXL", "Top 18", "pornstarz", "Kids"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isSensitiveCategoryName(QString::fromUtf8(name)));
    }
}

TEST(SensitiveCategoryPolicy, ListOperations)
{
    const QStringList names = {"Action", "XXX", "Drama", "Adult", "Kids"};
    EXPECT_EQ(placeSensitiveCategoriesLast(names, false), QStringList({"Action", "Drama", "Kids", "XXX", "Adult"}));
    EXPECT_EQ(placeSensitiveCategoriesLast(names, true), names);
    EXPECT_EQ(redactSensitiveCategoryNames({"Action", "XXX", "Drama", "Adult"}),
              QStringList({"Action", kLockedSensitiveCategory, "Drama"}));
    EXPECT_EQ(redactSensitiveCategoryNames({"Action", "Drama"}), QStringList({"Action", "Drama"}));
    EXPECT_EQ(sensitiveCategoryNames({"XXX", "Kids", "Adult", "XXX"}), QStringList({"XXX", "Adult"}));
}

TEST(EmailValidation, ChecksTheShapeOnly)
{
    EXPECT_TRUE(isValidEmailInput("  a@b.c  "));
    EXPECT_TRUE(isValidEmailInput("first.last@mail.example.org"));
    for (const char *text : {"a@bc", "a.@b.c", "a@.b.c", "a..b@c.d", "a@b..c", "a b@c.d", "a@b@c.d", "@b.c", "a@b.", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(isValidEmailInput(text));
    }
}
