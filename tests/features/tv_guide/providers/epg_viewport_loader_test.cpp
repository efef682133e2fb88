/*
 * Loads pages of a guide's channels together with their programmes in a time window, and checks
 * what each page carries. The fixture fills a database with five live channels of 24 one-hour
 * programmes each, then every test describes a page with window() and reads it through load(). The
 * order of the channels is part of the page request, while the group, offset and limit are part of
 * the query. The expected names and counts all follow from the seeded rows, so a change to the
 * seed changes them too.
 */
#include "features/epg/data/store/epg_repository.h"
#include "features/tv_guide/providers/epg_viewport_loader.h"

#include "features/playlist/data/repository_fixture.h"

#include <gtest/gtest.h>

namespace {

// Fixed in UTC, so the programme hours do not shift with the time zone of the machine.
const QDateTime kDayStart(QDate(2026, 1, 15), QTime(0, 0), Qt::UTC);

class EpgViewportLoaderTest : public RepositoryTest {
protected:
    EpgViewportLoaderTest()
    {
        // The ids are appended in the order of insertion, so ids[0] is channel A and ids[1] is
        // channel B.
        playlistId = addPlaylist();
        for (const auto &[name, group, favourite] : std::vector<std::tuple<QString, QString, bool>>{
                 {"A", "News", false}, {"B", "Sport", true}, {"C", "News", false}, {"D", "Sport", true}, {"E", "Kids", false}})
            ids.append(addLive(name, group, favourite));
        ProgramsByChannel programmes;
        for (const qint64 id : ids) {
            std::vector<EpgProgramInput> list;
            // Programme n is titled "hn" and runs from n to n + 1 o'clock, so the day has no gaps
            // and a title tells its start: "h18" begins at 18:00.
            for (int hour = 0; hour < 24; ++hour)
                list.push_back({QStringLiteral("h%1").arg(hour), std::nullopt, kDayStart.addSecs(hour * 3600),
                                kDayStart.addSecs((hour + 1) * 3600), std::nullopt, std::nullopt});
            programmes.push_back({id, list});
        }
        ::waitFor(guide.replaceProgramsForChannels(profileId, std::move(programmes)));
    }

    qint64 addLive(const QString &name, const QString &group, bool favourite)
    {
        auto job = [=, this](DbSession &s) {
            auto values = ChannelsCompanion::insert(profileId, playlistId, name, QStringLiteral("http://x/") + name);
            values.group = group;
            values.isFavorite = favourite;
            return s.insert(values);
        };
        return ::waitFor(db->write(std::move(job)));
    }

    // Builds a new page source for each call, so no page read by an earlier load can answer this
    // one.
    EpgViewportData load(EpgViewportQuery query, EpgGuideChannelOrder order = EpgGuideChannelOrder::source)
    {
        GuideChannelPages pages(*repository);
        GuideChannelPageRequest request;
        request.order = order;
        request.profileId = profileId;
        return ::waitFor(loadEpgViewport(query, request, EpgViewportSources{pages, guide, nullptr}));
    }

    static EpgViewportQuery window(int offset, int limit, std::optional<QString> group = std::nullopt)
    {
        // The window opens at 18:00, which leaves h18 to h23 of the seeded day: six programmes a
        // channel.
        EpgViewportQuery query{kDayStart, group, kDayStart.addSecs(18 * 3600), 6, offset, limit};
        return query;
    }

    static QStringList names(const EpgViewportData &data)
    {
        QStringList out;
        for (const Channel &c : data.channels)
            out << c.name;
        return out;
    }

    // Declared before the repository that is given a reference to it, so it is built earlier and
    // destroyed later.
    HttpClient guideClient;
    EpgRepository guide{{.db = *db, .client = guideClient, .clock = clock}};
    qint64 playlistId = 0;
    QList<qint64> ids;
};

TEST_F(EpgViewportLoaderTest, APageCarriesItsChannelsAndTheirSlicesInTheWindow)
{
    // Offset 1 skips A and limit 2 takes B and C; 1 + 2 is less than 5, so more channels remain.
    const EpgViewportData data = load(window(1, 2));
    EXPECT_EQ(names(data), QStringList({"B", "C"}));
    EXPECT_EQ(data.totalChannels, 5);
    EXPECT_EQ(data.channelOffset, 1);
    EXPECT_TRUE(data.hasMoreChannels());
    // Counts the slices of the whole page: 2 channels with 6 each.
    EXPECT_EQ(data.sliceCount, 12);
    // An assertion that stops the test, since first() below needs a list that is not empty.
    ASSERT_EQ(data.slicesByChannel.value(ids[1]).size(), 6);
    EXPECT_EQ(data.slicesByChannel.value(ids[1]).first().title, QStringLiteral("h18"));
    EXPECT_FALSE(data.slicesByChannel.contains(ids[0]));
}

TEST_F(EpgViewportLoaderTest, FavouritesLeadEveryPage)
{
    // Favourites are sorted ahead before the pages are cut: ordering inside a page of A, B, C
    // would give B, A, C. Within each half the source order holds.
    EXPECT_EQ(names(load(window(0, 3), EpgGuideChannelOrder::favoritesFirst)), QStringList({"B", "D", "A"}));
    EXPECT_EQ(names(load(window(3, 3), EpgGuideChannelOrder::favoritesFirst)), QStringList({"C", "E"}));
}

TEST_F(EpgViewportLoaderTest, PagesPastTheEndAndEmptyGroupsAreEmpty)
{
    const EpgViewportData past = load(window(240, 120));
    EXPECT_TRUE(past.channels.isEmpty());
    EXPECT_EQ(past.totalChannels, 5);
    // An offset beyond the end is brought back to the number of channels, here from 240 to 5.
    EXPECT_EQ(past.channelOffset, 5);
    EXPECT_FALSE(past.hasMoreChannels());
    const EpgViewportData none = load(window(40, 120, QStringLiteral("Cinema")));
    EXPECT_EQ(none.totalChannels, 0);
    // With no channel in the group the offset stays as it was asked for, unlike the case above.
    EXPECT_EQ(none.channelOffset, 40);
    // Spaces around a group name are ignored when it is matched.
    EXPECT_EQ(names(load(window(0, 120, QStringLiteral(" Sport ")))), QStringList({"B", "D"}));
}

} // namespace
