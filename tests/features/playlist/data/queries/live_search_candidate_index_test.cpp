/*
 * Checks the live channel text search against SQL run on the same database. One test builds the
 * expected candidates with a join of the full-text index and the channels table, then compares
 * them field by field and in id order with what the search returns. The other keeps one search
 * object alive while rows are inserted, renamed and deleted, and expects each following search to
 * reflect the writes.
 */
#include "features/playlist/data/queries/live_channel_text_search.h"

#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "features/playlist/data/queries/catalog_fixture.h"
#include "features/playlist/data/queries/catalog_search_terms.h"

namespace {

class LiveSearchCandidateIndexTest : public CatalogTest {
protected:
    LiveSearchCandidateIndexTest() { source = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://a.test/list.m3u")); }

    // What the database's own join of the index and the table finds, in id order.
    std::vector<LiveSearchCandidate> joined(const QString &text, const QString &groupRule)
    {
        // Quoting keeps a column named like an SQL keyword, such as group, from breaking the
        // statement.
        QStringList columns;
        for (const QString &column : LiveSearchCandidate::columns())
            columns.append(quoteIdentifier(column));
        // The group rule is pasted in as SQL text, so it must start with AND or be empty. The
        // duration test keeps live rows only.
        const QString sql = QStringLiteral("SELECT %1 FROM channels WHERE id IN (SELECT rowid FROM channels_fts WHERE channels_fts MATCH ?) "
                                           "AND profile_id = ? AND duration = -1 %2 ORDER BY id")
                                .arg(columns.join(QStringLiteral(", ")), groupRule);
        // The match expression is an optional that is dereferenced directly, so the text passed in
        // has to yield one.
        const SqlParams params{*CatalogSearchTerms::buildFtsMatchExpression(text), profileId};
        auto job = [sql, params](DbSession &s) {
            std::vector<LiveSearchCandidate> found;
            for (const SqlRow &row : s.query(sql, params))
                found.push_back(LiveSearchCandidate::of(row));
            return found;
        };
        return ::waitFor(db->read(std::move(job)));
    }

    // Returns the names in the order the search gives them, so callers check order as well as
    // content.
    QStringList names(LiveChannelTextSearch &search, const QString &text)
    {
        QStringList found;
        for (const LiveSearchCandidate &candidate : wait(search.candidates({.profileId = profileId, .search = text})))
            found.append(candidate.name);
        return found;
    }

    qint64 source = 0;
};

void expectSame(const std::vector<LiveSearchCandidate> &found, const std::vector<LiveSearchCandidate> &expected, const char *text)
{
    // Sizes are asserted first because the loop indexes both lists with the same position.
    ASSERT_EQ(found.size(), expected.size()) << text;
    for (size_t i = 0; i < found.size(); ++i) {
        const LiveSearchCandidate &a = found[i];
        const LiveSearchCandidate &b = expected[i];
        EXPECT_EQ(a.id, b.id) << text;
        EXPECT_EQ(a.name, b.name) << text;
        EXPECT_EQ(a.group, b.group) << text;
        // QString treats a null and an empty string as equal, so nullness is compared separately;
        // otherwise a missing id read back as "" would pass.
        EXPECT_EQ(a.epgChannelId.isNull(), b.epgChannelId.isNull()) << text;
        EXPECT_EQ(a.epgChannelId, b.epgChannelId) << text;
        EXPECT_EQ(a.tvgId.isNull(), b.tvgId.isNull()) << text;
        EXPECT_EQ(a.tvgId, b.tvgId) << text;
        EXPECT_EQ(a.createdAt, b.createdAt) << text;
    }
}

} // namespace

TEST_F(LiveSearchCandidateIndexTest, UnlimitedCandidatesAreWhatTheDatabasesJoinFinds)
{
    // Guide and tvg ids present, empty and missing, letters outside ASCII, a NUL inside a name, an on-demand
    // row of the table, another profile's channel and groups that the rules keep or leave out.
    live(source, {.name = "Sport 1", .group = "Sports", .epgChannelId = "sport1.fr", .tvgId = ""});
    live(source, {.name = "Sport Été", .group = "Été", .tvgId = "ete.fr"});
    // The length is given because the text would otherwise end at the NUL: 5 + 1 + 3 = 9 code
    // units.
    live(source, {.name = QString::fromUtf16(u"Sport\0Two", 9), .group = "Sports"});
    live(source, {.name = "Canal Sport", .group = "Hidden"});
    live(source, {.name = "News", .group = "Sport News"});
    const qint64 onDemand = live(source, {.name = "Sport Replay", .group = "Sports"});
    // The helper stores a live row, so the duration is changed afterwards to turn this one into an
    // on-demand row that neither side may return.
    execute(QStringLiteral("UPDATE channels SET duration = 120 WHERE id = ?"), {onDemand});
    const qint64 other = ::waitFor(db->write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("p2"), QStringLiteral("Other"))); }));
    ::waitFor(db->write([other](DbSession &s) {
        const qint64 elsewhere = s.insert(PlaylistsCompanion::insert(other, QStringLiteral("B"), QStringLiteral("http://b.test/list.m3u"), QStringLiteral("M3U")));
        s.insert(ChannelsCompanion::insert(other, elsewhere, QStringLiteral("Sport 3"), QStringLiteral("http://b.test/3.ts")));
    }));

    LiveChannelTextSearch search(*db);
    struct Case {
        const char *text;
        LiveChannelSearchRequest request;
        const char *groupRule;
    };
    // The fourth case sets all three group filters: the list of groups wins over the single group,
    // and the hidden group is taken out of that list, which leaves only "Été". The last text
    // occurs in no name.
    const Case cases[] = {
        {"sport", {}, ""},
        {"sport", {.hiddenGroups = {"Hidden"}}, "AND \"group\" NOT IN ('Hidden')"},
        {"sport", {.group = "Sports"}, "AND \"group\" = 'Sports'"},
        {"sport", {.hiddenGroups = {"Hidden"}, .group = "Sports", .groupsIn = {"Été", "Hidden"}}, "AND \"group\" IN ('Été')"},
        {"ete", {}, ""},
        {"zebra", {}, ""},
    };
    for (const Case &c : cases) {
        // The cases are constant and leave out profile and text, so both are filled into a copy.
        LiveChannelSearchRequest request = c.request;
        request.profileId = profileId;
        request.search = QString::fromUtf8(c.text);
        expectSame(wait(search.candidates(request)), joined(request.search, QString::fromUtf8(c.groupRule)), c.text);
    }
}

TEST_F(LiveSearchCandidateIndexTest, EveryWriteToTheChannelsReachesTheNextSearch)
{
    // The same object has to serve every search below; a new one per search would not show whether
    // later writes reach an object that has already searched.
    LiveChannelTextSearch search(*db);
    const qint64 renamed = live(source, {.name = "Ocean TV"});
    const qint64 removed = live(source, {.name = "Ocean Blue"});
    EXPECT_EQ(names(search, QStringLiteral("ocean")), (QStringList{"Ocean TV", "Ocean Blue"}));

    live(source, {.name = "Ocean Sport"});
    // The rename must take the row out of the "ocean" results and bring it into the "desert" ones.
    // It goes through plain SQL, as the delete does, not through a repository method.
    execute(QStringLiteral("UPDATE channels SET name = 'Desert TV' WHERE id = ?"), {renamed});
    execute(QStringLiteral("DELETE FROM channels WHERE id = ?"), {removed});
    EXPECT_EQ(names(search, QStringLiteral("ocean")), QStringList{"Ocean Sport"});
    EXPECT_EQ(names(search, QStringLiteral("desert")), QStringList{"Desert TV"});

    // Removing the source removes its channels through the cascade.
    execute(QStringLiteral("DELETE FROM playlists WHERE id = ?"), {source});
    EXPECT_TRUE(names(search, QStringLiteral("ocean")).isEmpty());
}
