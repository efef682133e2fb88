/*
 * Stores one channel per catch-up case, reads them back through the page query and compares every
 * page row with the full record of the same channel. The position in the case table ties
 * everything together: it picks the playlist, numbers the name and address, and finds the stored
 * id and the full record again. Both reads run in one job, and an unknown id and an empty request
 * are checked as well.
 */
#include "features/playlist/data/queries/live_page_channel_rows.h"

#include "core/database/tables/channels_table.h"

#include "features/playlist/data/repository_database_fixture.h"

namespace {

struct CatchupCase {
    const char *label;
    std::optional<QString> type;
    std::optional<QString> source;
    std::optional<qint64> days;
    bool hasCatchup;
};

class LivePageChannelRowsTest : public RepositoryDatabaseTest {
protected:
    qint64 channel(qint64 playlistId, const CatchupCase &catchup, int index)
    {
        auto job = [=, this](DbSession &s) {
            ChannelsCompanion values = ChannelsCompanion::insert(profileId, playlistId, QStringLiteral("Channel %1").arg(index),
                                                                 QStringLiteral("http://provider.test/live/%1.ts").arg(index));
            values.group = QStringLiteral("Group %1").arg(index % 3);
            // Odd channels keep no logo and no tvg id, so the comparison covers missing values as
            // well as present ones.
            if (index % 2 == 0) {
                values.logo = QStringLiteral("http://provider.test/logo/%1.png").arg(index);
                values.tvgId = QStringLiteral("channel%1.fr").arg(index);
            }
            values.catchupType = catchup.type;
            values.catchupSource = catchup.source;
            values.catchupDays = catchup.days;
            return s.insert(values);
        };
        return ::waitFor(db->write(std::move(job)));
    }
};

} // namespace

// The page's columns agree with the full row they are cut from, and its catch-up rule with the fields.
TEST_F(LivePageChannelRowsTest, ReadsThePageColumnsOfTheAskedRows)
{
    // A type or source made of blanks counts as no catch-up, and so does a day count of 0, while
    // any one filled field is enough.
    const std::vector<CatchupCase> cases = {
        {"none", std::nullopt, std::nullopt, std::nullopt, false},
        {"a type", QStringLiteral("xc"), std::nullopt, std::nullopt, true},
        {"a blank type", QStringLiteral("  "), std::nullopt, std::nullopt, false},
        {"a source", std::nullopt, QStringLiteral("?utc={utc}"), std::nullopt, true},
        {"a blank source", std::nullopt, QStringLiteral("\t"), std::nullopt, false},
        {"days", std::nullopt, std::nullopt, 3, true},
        {"no days", std::nullopt, std::nullopt, 0, false},
    };
    const QList<qint64> playlists = {addPlaylist(), addPlaylist()};
    QList<qint64> ids;
    for (size_t i = 0; i < cases.size(); ++i)
        ids.append(channel(playlists[qsizetype(i % 2)], cases[i], int(i)));

    // Eight ids in a shuffled order, one of them unknown: seven rows must come back, and the
    // unknown id must add no entry.
    const QList<qint64> asked = {ids[5], ids[0], ids[3], 99999, ids[1], ids[2], ids[4], ids[6]};
    auto job = [asked](DbSession &s) { return std::pair(readLivePageChannelRows(s, asked), s.select<ChannelsTable>()); };
    const auto [rows, full] = ::waitFor(db->read(std::move(job)));

    EXPECT_EQ(rows.size(), qsizetype(cases.size()));
    EXPECT_FALSE(rows.contains(99999));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        // This pairing relies on the full select returning the rows in the order they were
        // inserted.
        const ChannelRecord &record = full[i];
        // The assertion ends the test here, so no field is compared for a row that is absent.
        ASSERT_TRUE(rows.contains(record.id));
        const LivePageChannelRow &row = rows[record.id];
        EXPECT_EQ(row.id, record.id);
        EXPECT_EQ(row.playlistId, record.playlistId);
        EXPECT_EQ(row.group, record.group);
        EXPECT_EQ(row.streamUrl, record.streamUrl);
        EXPECT_EQ(row.logo, record.logo);
        EXPECT_EQ(row.tvgId, record.tvgId);
        EXPECT_EQ(row.catchupType, record.catchupType);
        EXPECT_EQ(row.catchupSource, record.catchupSource);
        EXPECT_EQ(row.catchupDays, record.catchupDays);
        EXPECT_EQ(row.hasCatchup(), cases[i].hasCatchup);
    }
    // Asking for no ids must give no rows, not the whole table.
    auto none = [](DbSession &s) { return readLivePageChannelRows(s, {}); };
    EXPECT_TRUE(::waitFor(db->read(std::move(none))).isEmpty());
}
