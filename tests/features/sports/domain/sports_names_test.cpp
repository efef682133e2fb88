/*
 * Checks how participant and venue names become the normalised words used for matching and the
 * short forms used for display. Names are lowered, stripped of accents and punctuation, and
 * extended with French and club forms; SportsMatchEvent::of then collects these aliases with the
 * words that identify a tournament. The alias lists are compared whole, so their order is part of
 * what is tested.
 */
#include "features/sports/domain/sports_names.h"

#include <gtest/gtest.h>

namespace {

// The id is the same throughout, so these tests cannot rely on it to tell participants apart.
SportsParticipant participant(const QString &name, std::optional<QString> shortName = std::nullopt)
{
    SportsParticipant p;
    p.id = QStringLiteral("p");
    p.name = name;
    p.shortName = std::move(shortName);
    return p;
}

} // namespace

TEST(SportsNamesTest, AliasesCoverShortFrenchClubAndCityForms)
{
    struct Case {
        const char16_t *name;
        std::optional<QString> shortName;
        SportKind sport;
        QStringList aliases;
    };
    // Words too general to identify a club, such as "paris" or "olympique", do not appear alone.
    // Tennis players get the last word and the last two words of their name, and a form equal to
    // the full name is not repeated. Placeholders such as TBD or Bye give no alias in any letter
    // case shown, but only as the whole name: "TBD 2" is kept as an ordinary name.
    const Case cases[] = {
        {u"Paris Saint-Germain", std::nullopt, SportKind::football, {"paris saint germain", "psg", "paris sg", "germain"}},
        {u"Bayern München", std::nullopt, SportKind::football, {"bayern munchen", "bayern", "munchen", "bayern munich", "munich"}},
        {u"England", std::nullopt, SportKind::rugby, {"england", "angleterre"}},
        {u"England", QStringLiteral("ENG"), SportKind::rugby, {"england", "eng", "angleterre"}},
        {u"Olympique Lyonnais", QStringLiteral("OL"), SportKind::football, {"olympique lyonnais", "ol", "lyonnais"}},
        {u"Carlos Alcaraz", std::nullopt, SportKind::tennis, {"carlos alcaraz", "alcaraz"}},
        {u"Felix Auger Aliassime", std::nullopt, SportKind::tennis, {"felix auger aliassime", "aliassime", "auger aliassime"}},
        {u"Toulouse", std::nullopt, SportKind::rugby, {"toulouse", "stade toulousain"}},
        {u"Côte d'Ivoire", std::nullopt, SportKind::football, {"cote d ivoire", "cote ivoire", "ivoire"}},
        {u"TBD", std::nullopt, SportKind::football, {}},
        {u"tba", std::nullopt, SportKind::tennis, {}},
        {u"Bye", std::nullopt, SportKind::tennis, {}},
        {u"TBD 2", std::nullopt, SportKind::football, {"tbd 2"}},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(SportsNames::aliasesOf(participant(name, c.shortName), c.sport), c.aliases) << name.toStdString();
    }
}

TEST(SportsNamesTest, DisplayAndCompactNames)
{
    // A French name takes priority over the short name, in the compact form too.
    EXPECT_EQ(SportsNames::displayName(participant("England", QStringLiteral("ENG"))), "Angleterre");
    EXPECT_EQ(SportsNames::compactName(participant("England", QStringLiteral("ENG"))), "Angleterre");
    EXPECT_EQ(SportsNames::displayName(participant(QStringLiteral("Côte d'Ivoire"))), QStringLiteral("Côte d'Ivoire"));
    // The short name is used when it is in capitals, like OL. "Ol" and "PSG1X2" are rejected, and
    // the full name is shown instead.
    EXPECT_EQ(SportsNames::compactName(participant("Olympique Lyonnais", QStringLiteral("OL"))), "OL");
    EXPECT_EQ(SportsNames::compactName(participant("Olympique Lyonnais", QStringLiteral("Ol"))), "Olympique Lyonnais");
    EXPECT_EQ(SportsNames::compactName(participant("Paris SG", QStringLiteral("PSG1X2"))), "Paris SG");
}

TEST(SportsNamesTest, VenueCityAndTournamentWords)
{
    EXPECT_FALSE(SportsNames::venueCity(std::nullopt).has_value());
    EXPECT_FALSE(SportsNames::venueCity(QStringLiteral("")).has_value());
    // The text before the first comma is what counts, trimmed, so a blank start gives no value
    // even though Paris follows.
    EXPECT_FALSE(SportsNames::venueCity(QStringLiteral("  , Paris")).has_value());
    EXPECT_EQ(SportsNames::venueCity(QStringLiteral("Roland-Garros, Paris")), "Roland-Garros");

    SportsEvent event;
    event.id = "t1";
    event.sport = SportKind::tennis;
    event.eventName = QStringLiteral("Internationaux de France");
    event.venue = QStringLiteral("Stade Roland-Garros, Paris");
    event.home = participant("Carlos Alcaraz");
    const SportsMatchEvent match = SportsMatchEvent::of(event);
    // Venue words come first, without the part after the comma, followed by what is left of the
    // event name once "internationaux" and "de" are removed.
    EXPECT_EQ(match.tournamentWords, (QStringList{"stade", "roland", "garros", "france"}));
    EXPECT_EQ(match.homeAliases, (QStringList{"carlos alcaraz", "alcaraz"}));
    // The away side was never set, and an empty name must give no alias instead of an empty one.
    EXPECT_TRUE(match.awayAliases.isEmpty());

    // Same event name and venue, other sport: football gets no tournament words, so it cannot
    // match through them.
    event.sport = SportKind::football;
    EXPECT_TRUE(SportsMatchEvent::of(event).tournamentWords.isEmpty());
}
