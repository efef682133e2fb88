// The phone detail hero's rules: the names a stored JSON text gives, where a label may break, and the
// text scale that keeps an action's widest word on one line.
#include "shared/widgets/phone/phone_detail_rules.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PhoneDetailRules, NamesFromAStoredJsonListNeverFail)
{
    const struct {
        QString json;
        QStringList names;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("   "), {}},
        {QStringLiteral("Drame, Comédie"), {}},
        {QStringLiteral("{\"name\": \"Drame\"}"), {}},
        {QStringLiteral("[12, \"  \", \" Drame \", 2.5, null]"), {QStringLiteral("12"), QStringLiteral("Drame"), QStringLiteral("2.5")}},
        {QStringLiteral("[\"Action\", \"Aventure\"]"), {QStringLiteral("Action"), QStringLiteral("Aventure")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PhoneDetailRules::namesFromJsonList(c.json), c.names) << c.json.toStdString();
}

TEST(PhoneDetailRules, ALabelBreaksAfterSpacesAndHyphens)
{
    EXPECT_EQ(PhoneDetailRules::labelPieces(QStringLiteral("Bande-annonce")),
              (QStringList{QStringLiteral("Bande-"), QStringLiteral("annonce")}));
    EXPECT_EQ(PhoneDetailRules::labelPieces(QStringLiteral("Dans ma  liste ")),
              (QStringList{QStringLiteral("Dans"), QStringLiteral("ma"), QStringLiteral("liste")}));
    EXPECT_EQ(PhoneDetailRules::labelPieces(QStringLiteral("Télécharger")), QStringList{QStringLiteral("Télécharger")});
}

TEST(PhoneDetailRules, ALabelShrinksOnlyAsFarAsItsWidestWordNeedsAndNeverBelowItsOwnSize)
{
    const struct {
        double available, widest, ambient, expected;
    } cases[] = {
        {70, 60, 2.0, (70 - 0.5) / 60},   // the user's 2.0 would cut "Programme": just enough to fit
        {200, 60, 2.0, 2.0},              // fits at the user's size
        {40, 60, 1.0, 1.0},               // never re-scaled at 1.0, even when it does not fit
        {40, 60, 1.6, 1.0},               // shrinks toward 1.0, not below
        {std::numeric_limits<double>::infinity(), 60, 1.8, 1.8},  // unbounded width
        {70, 0, 1.8, 1.8},                // nothing measured
    };
    for (const auto &c : cases)
        EXPECT_NEAR(PhoneDetailRules::labelScale(c.available, c.widest, c.ambient), c.expected, 1e-9)
            << c.available << " " << c.widest << " " << c.ambient;
}

TEST(PhoneDetailRules, OnlyANativeTabletInLandscapeLeansLeft)
{
    EXPECT_TRUE(PhoneDetailRules::leansLeft(true, true));
    EXPECT_FALSE(PhoneDetailRules::leansLeft(true, false));
    EXPECT_FALSE(PhoneDetailRules::leansLeft(false, true));
}
