/*
 * Runs the channel search for a fixed sports day against a real test database, then checks the
 * stored picks and the text helpers it relies on. The finder tests store channels and programmes
 * first, then pass the demo day, the current time, the profile and the visibility to the finder,
 * which reads through the source. Each answer pairs an event id with its channels in order, and
 * each channel says how it was matched: by guide, by event channel name or by broadcasting rights.
 * Guide offsets come from a fake that the source shares, so a test can change them between two
 * searches. The last two tests bypass the finder and call the source directly.
 */
#include "features/sports/data/sports_channel_finder.h"
#include "features/sports/data/sports_channel_source.h"
#include "features/tv/domain/hidden_live_tv_channel_key.h"

#include "features/epg/epg_test_support.h"
#include "fake_epg_offsets.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Saturday evening at 18:00 is "now", so the games at 20:45 and 21:00 are still to come on the
// same day.
const QDate kDay(2026, 12, 19);
const QDateTime kNow(kDay, QTime(18, 0));

// Gives a local time relative to kDay: at(21, 0, 3) is 21:00 on 22 December. Programmes and
// kick-offs both go through it, so they compare in the same zone.
QDateTime at(int hour, int minute = 0, int dayOffset = 0)
{
    return QDateTime(kDay.addDays(dayOffset), QTime(hour, minute));
}

// A day of three football games: one the guide and an event channel find, one only the rights
// holder's channels can carry, one three days ahead.
SportsDay demoDay()
{
    // "lens-lille" is listed first although it starts at 21:00, fifteen minutes after "psg-om".
    // The tests expect results in this listed order, not by start. League "other" is not declared
    // among the leagues, so "later" has no broadcasters to fall back on.
    const QByteArray json = QStringLiteral(R"({
        "leagues":[{"key":"l1","sport":"football","name":"Ligue 1","broadcasters":["rmc","canal"]}],
        "broadcasters":[{"key":"rmc","name":"RMC Sport","channels":["RMC Sport*"]},
                        {"key":"canal","name":"Canal+","channels":["Canal+ Foot"]}],
        "events":[
          {"id":"lens-lille","sport":"football","league":"l1","startsAt":"%1",
           "home":{"id":"lens","name":"Lens"},"away":{"id":"lille","name":"Lille"}},
          {"id":"psg-om","sport":"football","league":"l1","startsAt":"%2",
           "home":{"id":"psg","name":"Paris Saint-Germain"},"away":{"id":"om","name":"Marseille"}},
          {"id":"later","sport":"football","league":"other","startsAt":"%3",
           "home":{"id":"nice","name":"Nice"},"away":{"id":"brest","name":"Brest"}}]})")
                                .arg(at(21).toString(Qt::ISODate), at(20, 45).toString(Qt::ISODate),
                                     at(21, 0, 3).toString(Qt::ISODate))
                                .toUtf8();
    return SportsDay::fromJson(QJsonDocument::fromJson(json).object(), kDay.startOfDay(), kNow);
}

// Keeps the order of the channels, so comparing with a list checks the ranking as well as the
// content.
QStringList namesOf(const QList<SportsEventChannel> &channels)
{
    QStringList names;
    for (const SportsEventChannel &channel : channels)
        names.append(channel.name());
    return names;
}

} // namespace

// The base fixture supplies the database, the profile, the playlist and addChannel. Members are
// initialised in declaration order: the source takes the offsets and the finder takes the source,
// so these three must stay in this order.
class SportsChannelFinderTest : public EpgDatabaseTest {
protected:
    void addProgramme(qint64 channelId, const QDateTime &start, const QDateTime &end, const QString &title)
    {
        // The job holds its own copies of the arguments, and waiting for the write ensures the row
        // is stored before the test searches. "end" is quoted in the statement because it is an
        // SQL keyword.
        auto job = [=, this](DbSession &s) {
            s.execute(QStringLiteral("INSERT INTO programs (profile_id, channel_id, start, \"end\", title) VALUES (?, ?, ?, ?, ?)"),
                      {profileId, channelId, start, end, title});
        };
        ::waitFor(db->write(std::move(job)));
    }
    // Builds the demo day anew on each call and waits for the answer; without an argument nothing
    // is hidden.
    SportsEventChannels find(const SportsChannelVisibility &visibility = {})
    {
        return ::waitFor(finder.find(demoDay(), kNow, profileId, visibility));
    }

    FakeEpgOffsets offsets;
    SportsChannelSource source{*db, offsets};
    SportsChannelFinder finder{source};
};

// Covers the three ways of matching at once. Lens - Lille gets a guide match, then an event
// channel; Paris - Marseille has neither and falls back on the rights of its league.
TEST_F(SportsChannelFinderTest, GuideAndEventChannelsFirstThenRightsForTheRest)
{
    const qint64 bein = addChannel(QStringLiteral("beIN SPORTS 1"), QStringLiteral("bein1.fr"), {}, QStringLiteral("Sports"));
    // Shares the guide id of the channel above, so it counts as a copy and only the first of the
    // two is expected in the result.
    addChannel(QStringLiteral("beIN SPORTS 1 HD"), QStringLiteral("bein1.fr"), {}, QStringLiteral("Sports"));
    // Has no guide id and no programme: the two teams, the date and the time in its name are what
    // tie it to the game.
    addChannel(QStringLiteral("PPV 1 : Lens vs Lille 19/12 21:00"), std::nullopt, {}, QStringLiteral("Events"));
    addChannel(QStringLiteral("Cinema"), QStringLiteral("cinema.fr"));
    const qint64 rmc1 = addChannel(QStringLiteral("RMC Sport 1"), std::nullopt, {}, QStringLiteral("Sports"));
    addChannel(QStringLiteral("RMC Sport 2"), std::nullopt, {}, QStringLiteral("Sports"));
    const qint64 canal = addChannel(QStringLiteral("Canal+ Foot"), QStringLiteral("canalfoot.fr"), {}, QStringLiteral("Sports"));
    addProgramme(bein, at(20, 45), at(23), QStringLiteral("Ligue 1 : Lens / Lille"));
    // Canal+ Foot and RMC Sport 1 both belong to holders of the league's rights, but their guide
    // shows Nice / Brest from 20:30 to 23:00, across the 20:45 kick-off. That rules them out for
    // Paris - Marseille.
    addProgramme(canal, at(20, 30), at(23), QStringLiteral("Football : Nice / Brest"));
    addProgramme(rmc1, at(20, 30), at(23), QStringLiteral("Ligue 1 : Nice / Brest"));

    const SportsEventChannels found = find();
    // Two entries, not three: the programmes naming Nice and Brest air tonight, while that game is
    // three days ahead.
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].first, "lens-lille");
    EXPECT_EQ(namesOf(found[0].second), (QStringList{"beIN SPORTS 1", "PPV 1 : Lens vs Lille 19/12 21:00"}));
    EXPECT_EQ(found[0].second[0].kind, SportsMatchKind::guide);
    EXPECT_EQ(found[0].second[0].programmeTitle, "Ligue 1 : Lens / Lille");
    EXPECT_EQ(found[0].second[1].kind, SportsMatchKind::eventChannel);

    EXPECT_EQ(found[1].first, "psg-om");
    // RMC Sport 2 fits the pattern "RMC Sport*" and has no programme that contradicts it, so it
    // alone is left.
    EXPECT_EQ(namesOf(found[1].second), (QStringList{"RMC Sport 2"}));
    EXPECT_EQ(found[1].second[0].kind, SportsMatchKind::rights);
    EXPECT_EQ(found[1].second[0].broadcasterName, "RMC Sport");
}

// Three channels carry the same matching programme; one is hidden by itself, one by its category,
// and only the third may appear.
TEST_F(SportsChannelFinderTest, HiddenChannelsAndCategoriesAreNeverOffered)
{
    const qint64 bein = addChannel(QStringLiteral("beIN SPORTS 1"), QStringLiteral("bein1.fr"), {}, QStringLiteral("Sports"));
    // Same guide id as the channel above but another category. Once that one is hidden, this copy
    // has to take its place instead of disappearing with it.
    const qint64 copy = addChannel(QStringLiteral("beIN SPORTS 1 HD"), QStringLiteral("bein1.fr"), {}, QStringLiteral("Backup"));
    const qint64 hidden = addChannel(QStringLiteral("Foot Event"), QStringLiteral("event.fr"), {}, QStringLiteral("Hidden"));
    addProgramme(bein, at(20, 45), at(23), QStringLiteral("Ligue 1 : Lens / Lille"));
    addProgramme(copy, at(20, 45), at(23), QStringLiteral("Ligue 1 : Lens / Lille"));
    addProgramme(hidden, at(20, 45), at(23), QStringLiteral("Ligue 1 : Lens / Lille"));

    SportsChannelVisibility visibility;
    visibility.hiddenCategories = {QStringLiteral("Hidden")};
    // A hidden channel is given by category, name and a key built from both, so hiding "beIN
    // SPORTS 1" in Sports leaves the HD copy in Backup visible.
    visibility.hiddenChannels = {{QStringLiteral("Sports"), QStringLiteral("beIN SPORTS 1"),
                                  buildHiddenLiveTvChannelKey(QStringLiteral("beIN SPORTS 1"), QStringLiteral("Sports"))}};
    const SportsEventChannels found = find(visibility);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(namesOf(found[0].second), (QStringList{"beIN SPORTS 1 HD"}));
    EXPECT_EQ(found[0].second[0].row.id, copy);
}

// The guide lists 18:45 to 21:00, which ends just as the 21:00 game starts, so nothing is found.
// Sixty minutes later it runs from 19:45 to 22:00 and covers the kick-off.
TEST_F(SportsChannelFinderTest, AGuideOffsetShiftsOnlyItsChannelsProgrammes)
{
    const qint64 shifted = addChannel(QStringLiteral("Eurosport 1"), QStringLiteral("euro1.fr"), {}, QStringLiteral("Sports"));
    addProgramme(shifted, at(18, 45), at(21), QStringLiteral("Lens - Lille"));
    EXPECT_TRUE(find().isEmpty());
    // The finder already exists and has searched once; the new offset must still count in the next
    // search.
    offsets.minutes.insert(shifted, 60);
    const SportsEventChannels found = find();
    ASSERT_EQ(found.size(), 1);
    ASSERT_TRUE(found[0].second[0].programmeStart.has_value());
    // The reported start includes the offset: 18:45 plus 60 minutes.
    EXPECT_EQ(*found[0].second[0].programmeStart, at(19, 45));
}

// Without guide ids the programmes are tied to the channel's own row. Foot 2 has none and its name
// fits no broadcaster, so it is in neither list.
TEST_F(SportsChannelFinderTest, ChannelsWithoutGuideIdsAreSearchedThroughTheirOwnProgrammes)
{
    const qint64 first = addChannel(QStringLiteral("Foot 1"), std::nullopt, {}, QStringLiteral("Sports"));
    addChannel(QStringLiteral("Foot 2"), std::nullopt, {}, QStringLiteral("Sports"));
    const qint64 third = addChannel(QStringLiteral("Foot 3"), std::nullopt, {}, QStringLiteral("Sports"));
    addProgramme(first, at(20, 45), at(23), QStringLiteral("Lens - Lille"));
    addProgramme(third, at(20, 30), at(23), QStringLiteral("Paris Saint-Germain - Marseille"));

    const SportsEventChannels found = find();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(namesOf(found[0].second), (QStringList{"Foot 1"}));
    EXPECT_EQ(namesOf(found[1].second), (QStringList{"Foot 3"}));
    EXPECT_EQ(found[1].second[0].kind, SportsMatchKind::guide);
}

TEST_F(SportsChannelFinderTest, ADayWithNothingToSearchReadsNothing)
{
    SportsDay day = demoDay();
    // Leaves only the game three days ahead, which is outside the search made at kNow, so the
    // answer is an empty list.
    day.events.removeIf([](const SportsEvent &event) { return event.id != "later"; });
    EXPECT_TRUE(::waitFor(finder.find(day, kNow, profileId, {})).isEmpty());
}

TEST_F(SportsChannelFinderTest, PicksResolveByItemThenByGroupAndNameAmongTheProfilesLiveChannels)
{
    // A channel of the source as stored: its item id, group and name before cleaning.
    auto channel = [&](qint64 profile, qint64 playlist, const QString &name, std::optional<QString> item, std::optional<QString> original,
                       qint64 duration = -1) {
        // The default duration of -1 stands for a live channel; the film below passes 5400 to be
        // told apart from it.
        auto job = [=](DbSession &s) {
            auto values = ChannelsCompanion::insert(profile, playlist, name, QStringLiteral("http://x/") + name);
            values.group = QStringLiteral("Sports");
            values.sourceItemId = item;
            values.originalName = original;
            values.duration = duration;
            return s.insert(values);
        };
        return ::waitFor(db->write(std::move(job)));
    };
    // Creates a second profile with its own playlist in one write, as the playlist needs the id of
    // the profile just inserted.
    auto other = [](DbSession &s) {
        const qint64 profile = s.insert(ProfilesCompanion::insert(QStringLiteral("u2"), QStringLiteral("Other")));
        return std::pair{profile, s.insert(PlaylistsCompanion::insert(profile, QStringLiteral("Theirs"), QStringLiteral("http://p.test/l.m3u"),
                                                                      QStringLiteral("M3U")))};
    };
    const auto [otherProfile, otherPlaylist] = ::waitFor(db->write(std::move(other)));

    const qint64 renamed = channel(profileId, playlistId, QStringLiteral("beIN SPORTS 1 HD"), QStringLiteral("101"), QStringLiteral("FR| beIN 1 HD"));
    const qint64 resynced = channel(profileId, playlistId, QStringLiteral("RMC Sport 1"), QStringLiteral("new-202"), QStringLiteral("FR| RMC 1"));
    const qint64 uncleaned = channel(profileId, playlistId, QStringLiteral("Canal+ Foot"), std::nullopt, std::nullopt);
    const qint64 film = channel(profileId, playlistId, QStringLiteral("Match replay"), QStringLiteral("303"), std::nullopt, 5400);
    // Repeats item id "101" under the other profile, so a lookup by item id alone would confuse
    // the two.
    const qint64 theirs = channel(otherProfile, otherPlaylist, QStringLiteral("beIN SPORTS 1"), QStringLiteral("101"), std::nullopt);

    // A playlist of 0 means the test profile's own playlist.
    auto pick = [&](std::optional<QString> item, std::optional<QString> name, qint64 playlist = 0) {
        SportsChannelChoice choice;
        choice.playlist = playlist ? playlist : playlistId;
        choice.item = std::move(item);
        choice.group = QStringLiteral("Sports");
        choice.name = std::move(name);
        return choice;
    };
    // An older form of choice that holds nothing but a channel row id.
    auto legacy = [](qint64 id) {
        SportsChannelChoice choice;
        choice.legacyChannelId = id;
        return choice;
    };
    // An empty row means that the pick must not resolve.
    struct Case {
        const char *eventKey;
        SportsChannelChoice choice;
        std::optional<qint64> row;
    };
    // The item id wins: "101" finds its channel although the stored name now ends in HD. Item
    // "202" no longer exists, so group and original name find "new-202". A channel without an
    // original name is compared by its current one. A playlist of another profile gives nothing,
    // even when item and name would both fit, and a legacy id must still be a live channel of this
    // profile.
    const Case cases[] = {
        {"renamed since", pick(QStringLiteral("101"), QStringLiteral("FR| beIN 1")), renamed},
        {"item gone", pick(QStringLiteral("202"), QStringLiteral("FR| RMC 1")), resynced},
        {"no name before cleaning", pick(std::nullopt, QStringLiteral("Canal+ Foot")), uncleaned},
        {"other source", pick(QStringLiteral("101"), QStringLiteral("FR| beIN 1 HD"), otherPlaylist), std::nullopt},
        {"gone", pick(QStringLiteral("999"), QStringLiteral("Nothing")), std::nullopt},
        {"legacy", legacy(uncleaned), uncleaned},
        {"legacy of another profile", legacy(theirs), std::nullopt},
        {"legacy film", legacy(film), std::nullopt},
    };
    SportsChannelChoices choices;
    for (const Case &c : cases)
        choices.append({QString::fromLatin1(c.eventKey), c.choice});
    const QHash<QString, SportsChannelRow> rows = ::waitFor(source.resolveChoices(choices, profileId));
    for (const Case &c : cases) {
        const auto found = rows.constFind(QString::fromLatin1(c.eventKey));
        // A pick that does not resolve is absent from the hash, so the end is tested before the
        // row is read.
        EXPECT_EQ(found == rows.cend() ? std::nullopt : std::optional<qint64>(found->id), c.row) << c.eventKey;
    }
}

// An event needs aliases on both sides to enter the query. In the first game the quote inside a"b
// becomes a space, which keeps the quoted phrase intact, and the one-letter "x" is dropped.
TEST(SportsChannelSourceTest, FullTextQueryQuotesAliasesAndSkipsOneSidedEvents)
{
    SportsMatchEvent game;
    game.homeAliases = {"paris saint germain", "psg", "a\"b", "x"};
    game.awayAliases = {"marseille"};
    SportsMatchEvent oneSided;
    oneSided.homeAliases = {"lens"};
    EXPECT_EQ(SportsChannelSource::eventChannelFtsQuery({game, oneSided}),
              R"q(name : ((("paris saint germain" OR "psg" OR "a b") AND "marseille")))q");
    // With no two-sided event left there is no query at all, rather than an empty one.
    EXPECT_FALSE(SportsChannelSource::eventChannelFtsQuery({oneSided}).has_value());
    // The expected word is the longest run of plain ASCII letters, in lower case: "L'Équipe"
    // splits into "L" and "quipe", and "sports" is longer than "bein". SQLite's LIKE ignores case
    // for ASCII letters only, so the accented letter cannot be part of it.
    EXPECT_EQ(SportsChannelSource::likeWord(QStringLiteral("L'Équipe")), "quipe");
    EXPECT_EQ(SportsChannelSource::likeWord(QStringLiteral("beIN SPORTS*")), "sports");
    // Neither a lone accented letter nor a single plain one leaves a word to search for.
    EXPECT_FALSE(SportsChannelSource::likeWord(QStringLiteral("É")).has_value());
    EXPECT_FALSE(SportsChannelSource::likeWord(QStringLiteral("X")).has_value());
}
