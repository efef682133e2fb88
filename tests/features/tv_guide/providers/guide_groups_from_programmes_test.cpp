// The groups a guide offers when no live group is known: those of the live channels that have
// programmes today.
#include "features/tv_guide/providers/guide_groups_from_programmes.h"

#include "features/categories/providers/registered_stores_fixture.h"
#include "features/epg/data/store/epg_repository.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The default duration marks the channel as live; any other, such as 5400, makes it a film row.
Channel channel(qint64 id, const QString &group, qint64 duration = Channel::kLiveDuration)
{
    Channel c;
    c.id = id;
    c.group = group;
    c.duration = duration;
    return c;
}

TEST(GuideGroupsOfChannelsWithProgrammes, KeepsDistinctSortedGroupsOfLiveChannelsWithProgrammes)
{
    // "Sport" occurs twice to show that duplicates merge, and "news" differs from "News" in case
    // alone to show that these stay apart.
    const QList<Channel> channels{channel(1, "Sport"), channel(2, "News"), channel(3, "Sport"), channel(4, "Kids"),
                                  channel(5, "Films", 5400), channel(6, "Adult"), channel(7, "news")};
    struct Case {
        const char *what;
        // The channels that have programmes; the function receives them ready-made, so these cases
        // need no database.
        QSet<qint64> ids;
        QSet<QString> hidden;
        QStringList expected;
    };
    // Plain text order puts capitals before small letters, which is why "news" comes after
    // "Sport".
    const std::vector<Case> cases{
        {"one name per group, plain text order", {1, 2, 3, 7}, {}, {"News", "Sport", "news"}},
        {"channels without programmes give no group", {2}, {}, {"News"}},
        {"a film row with programmes is no live channel", {5}, {}, {}},
        {"hidden groups are dropped", {1, 2, 6}, {"Adult", "Sport"}, {"News"}},
        {"no programme at all", {}, {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(groupsOfChannelsWithProgrammes(channels, c.ids, c.hidden), c.expected) << c.what;
}

// Noon leaves room on both sides: an hour later and half past midnight both fall on the same day.
const QDateTime kToday(QDate(2026, 3, 10), QTime(12, 0));

class GuideGroupsFromProgrammesTest : public RegisteredStoresTest {
protected:
    GuideGroupsFromProgrammesTest()
    {
        // The repository is a member of the fixture, so the registered pointer must not delete it.
        serviceLocator().registerSingleton<EpgRepository>(std::shared_ptr<EpgRepository>(&guide, [](EpgRepository *) {}));
        clock.setNow(kToday);
        playlistId = addPlaylist();
        enter(profileId);
    }

    qint64 addLive(const QString &name, const QString &group)
    {
        auto job = [=, this](DbSession &s) {
            auto values = ChannelsCompanion::insert(profileId, playlistId, name, QStringLiteral("http://x/") + name);
            values.group = group;
            return s.insert(values);
        };
        return ::waitFor(db->write(std::move(job)));
    }

    // Adds a one-hour programme as a new entry for the channel; nothing is stored until the list
    // is handed to the repository.
    static void addProgramme(ProgramsByChannel &programmes, qint64 channelId, const QDateTime &start)
    {
        programmes.push_back({channelId, {{QStringLiteral("p"), std::nullopt, start, start.addSecs(3600), std::nullopt, std::nullopt}}});
    }

    HttpClient guideClient;
    EpgRepository guide{{.db = *db, .client = guideClient, .clock = clock}};
    qint64 playlistId = 0;
};

TEST_F(GuideGroupsFromProgrammesTest, OffersTheGroupsOfChannelsWithProgrammesTodayOnly)
{
    EXPECT_EQ(::waitFor(loadGuideGroupsFromProgrammes(*container, profileId)), QStringList()) << "no guide data";
    ProgramsByChannel programmes;
    addProgramme(programmes, addLive("A", "Sport"), kToday.addSecs(3600));
    // Over by 01:30, long before the clock's noon, yet its group is offered: what counts is the
    // day, not what is on air or still to come.
    addProgramme(programmes, addLive("B", "News"), QDateTime(kToday.date(), QTime(0, 30)));
    // Noon tomorrow is outside the day, so "Kids" is left out, as is "Music", whose channel has no
    // programme.
    addProgramme(programmes, addLive("C", "Kids"), kToday.addDays(1));
    addLive("D", "Music");
    ::waitFor(guide.replaceProgramsForChannels(profileId, std::move(programmes)));
    // Sorted by name, although the "Sport" channel was added first.
    EXPECT_EQ(::waitFor(loadGuideGroupsFromProgrammes(*container, profileId)), QStringList({"News", "Sport"}));

    GuideGroupsFromProgrammes screenGroups;
    // Watches from before the first offer, so a signal sent early is still recorded.
    QSignalSpy loaded(&screenGroups, &GuideGroupsFromProgrammes::loaded);
    EXPECT_EQ(screenGroups.offer({}, false, *container, profileId), QStringList()) << "live groups still read";
    // Known live groups are handed back as they are, with no need of the programmes.
    EXPECT_EQ(screenGroups.offer({"Live"}, true, *container, profileId), QStringList({"Live"}));
    // With the live groups read and none found, the call returns an empty list at once and the
    // groups follow through the loaded signal.
    EXPECT_EQ(screenGroups.offer({}, true, *container, profileId), QStringList());
    // The signal may already have arrived, and wait() looks for a further one, so the recorded
    // signals are checked first.
    ASSERT_TRUE(!loaded.isEmpty() || loaded.wait());
    // One signal after three offers: the two earlier calls announced nothing.
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.first().first().toStringList(), QStringList({"News", "Sport"}));
}

} // namespace
