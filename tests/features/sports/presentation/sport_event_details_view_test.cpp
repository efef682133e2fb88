/*
 * Checks the map that sportEventDetails() builds for one game: the reason given for each channel,
 * the follow buttons, the pick label and the hint. Each test makes a game with the shared
 * fixtures, fills a SportEventDetailsInputs and compares the English texts. The inputs are plain
 * values that a test may change between calls, so later calls keep what earlier lines set.
 */
#include "features/sports/presentation/sport_event_details_view.h"

#include "../domain/sports_test_fixtures.h"

#include <gtest/gtest.h>

using namespace SportsFixtures;

namespace {

const QDateTime kNow(QDate(2026, 5, 10), QTime(20, 0));

SportsEventChannel entry(qint64 id, const QString &name, SportsMatchKind kind, SportsMatchConfidence confidence)
{
    // Title and start are the same for all entries, so differences in the reasons come from kind,
    // confidence, broadcaster and the pick. The start is local time, which lets the tests expect
    // "21:00" in any time zone.
    SportsEventChannel channel;
    channel.row.id = id;
    channel.row.name = name;
    channel.kind = kind;
    channel.confidence = confidence;
    channel.programmeTitle = "Lens - Lille";
    channel.programmeStart = QDateTime(QDate(2026, 5, 10), QTime(21, 0));
    return channel;
}

QStringList texts(const QVariantList &list, const char *field)
{
    // A missing field gives an empty string and is not skipped, so the list keeps its length and
    // the gap shows at its own position.
    QStringList values;
    for (const QVariant &item : list)
        values.append(item.toMap().value(field).toString());
    return values;
}

} // namespace

TEST(SportEventDetailsView, EntriesGiveTheirReasonAndThePickComesFirst)
{
    const SportsEvent game = event("g", SportKind::football, kNow.toMSecsSinceEpoch(), "Lens", "Lille");
    SportEventDetailsInputs inputs;
    // Entries 1 and 2 differ only in id and name. With hasPick set, the first place alone turns
    // the reason into "Picked by you", so the pick has to be put at the front.
    inputs.hasPick = true;
    inputs.entries = {entry(1, "Picked", SportsMatchKind::guide, SportsMatchConfidence::strong),
                      entry(2, "Guide", SportsMatchKind::guide, SportsMatchConfidence::strong),
                      entry(3, "Maybe", SportsMatchKind::guide, SportsMatchConfidence::possible),
                      entry(4, "PPV Lens Lille", SportsMatchKind::eventChannel, SportsMatchConfidence::strong),
                      entry(5, "Orvik Demo 1", SportsMatchKind::rights, SportsMatchConfidence::strong)};
    // Index 4 is the rights entry, whose reason names the broadcaster.
    inputs.entries[4].broadcasterName = "Orvik Sport";
    inputs.followedIds = {"Lens"};
    const QVariantMap details = sportEventDetails(AppLocalizationsEn(), game, inputs);

    EXPECT_EQ(texts(details["entries"].toList(), "reason"),
              (QStringList{"Picked by you", "TV guide: 21:00 · Lens - Lille", "Possible channel: 21:00 · Lens - Lille",
                           "Channel named after this game", "Likely: a channel of Orvik Sport, which shows this competition"}));
    EXPECT_EQ(details["pickLabel"].toString(), "Pick another channel");
    EXPECT_TRUE(details["hasPick"].toBool());
    // Lens is followed by its id, which the fixture sets to the name, so its button offers to
    // unfollow while Lille's offers to follow.
    EXPECT_EQ(texts(details["follows"].toList(), "label"), (QStringList{"Unfollow Lens", "Follow Lille"}));
    EXPECT_EQ(details["hint"].toString(), "");
}

TEST(SportEventDetailsView, WithoutChannelsTheHintTellsWhyAndPlaceholdersHaveNoFollowButton)
{
    // "TBD" and "Bye" stand in for players not known yet, so there is nobody to follow and the
    // list is empty.
    SportsEvent draw = event("d", SportKind::tennis, kNow.toMSecsSinceEpoch(), "TBD", "Bye");
    SportEventDetailsInputs inputs;
    QVariantMap details = sportEventDetails(AppLocalizationsEn(), draw, inputs);
    EXPECT_TRUE(details["follows"].toList().isEmpty());
    EXPECT_EQ(details["pickLabel"].toString(), "Pick a channel");
    EXPECT_EQ(details["hint"].toString(), AppLocalizationsEn().sportsNoChannelAnnounces());

    SportsEvent race = event("r", SportKind::f1, kNow.toMSecsSinceEpoch(), "", "");
    // With a later window the hint speaks of the event day, and a race has its own wording for it.
    inputs.window = SportsChannelWindow::later;
    EXPECT_EQ(sportEventDetails(AppLocalizationsEn(), race, inputs)["hint"].toString(), AppLocalizationsEn().sportsChannelOnEventDayHintF1());

    // The window is still later here, so this also shows that a running search takes precedence
    // over the event day hint.
    inputs.searching = true;
    EXPECT_EQ(sportEventDetails(AppLocalizationsEn(), race, inputs)["hint"].toString(), "Looking for channels…");
}
