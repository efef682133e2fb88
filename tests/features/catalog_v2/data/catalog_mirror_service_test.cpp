// The local mirror rows of catalogue movies in a real database: one row per item, found again by item
// id or by stream, unchanged items left unwritten, and rows whose source or profile is unknown refused.
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

#include "features/catalog_v2/data/catalog_mirror_fixture.h"
#include "fake_clock.h"

#include <QHash>

namespace {

// Runs the service against the base fixture's two sources and a clock that moves when told to, so
// sync times can be compared exactly.
class CatalogMirrorServiceTest : public CatalogMirrorFixture {
protected:
    // Builds an item known by backend ids alone, leaving profileId and playlistId for the service
    // to resolve. For "movie:1" the name is "Film movie:1", and the default source leads to
    // secondSource.
    static MovieItem film(const QString &itemId, const QString &stream, const QString &source = QStringLiteral("source-b"))
    {
        MovieItem item;
        item.name = QStringLiteral("Film ") + itemId;
        item.streamUrl = CatalogV2Ids::catalogV2StreamUrl(stream);
        item.group = QStringLiteral("Cinema");
        item.posterPath = QStringLiteral("http://img.test/") + itemId + QStringLiteral(".jpg");
        item.stableItemId = itemId;
        item.catalogV2ProfileId = kProfile;
        item.catalogV2StreamId = stream;
        item.catalogV2SourceId = source;
        return item;
    }

    QList<CatalogMovieMirrorResult> mirror(const QList<MovieItem> &items) { return ::waitFor(service.ensureMovieMirrors(items)); }
    // Ordered by local id, so front() is the row that was inserted first.
    std::vector<Movie> rows()
    {
        return ::waitFor(db().read([](DbSession &s) { return s.select<MoviesTable>(QStringLiteral("ORDER BY id")); }));
    }
    // Hides the base version that takes an exception pointer, which is why the call inside is
    // qualified. It suits failed results alone, because the pointer must not be null.
    static QString errorOf(const CatalogMovieMirrorResult &result) { return CatalogMirrorFixture::errorOf(result.error); }

    FakeClock clock;
    CatalogMirrorService service{db(), clock};
};

TEST_F(CatalogMirrorServiceTest, EachItemOnceAndItsOwnSourceOnly)
{
    EXPECT_TRUE(mirror({}).isEmpty());
    MovieItem blank = film(QStringLiteral("movie:3"), QStringLiteral("s3"));
    // Spaces alone count as no id.
    blank.stableItemId = QStringLiteral("  ");
    // Results keep the order of the input. Items 0 and 1 are the same film and share one row, 2
    // fails on its blank id, 3 on its unknown source, and 4 goes to firstSource. Five items thus
    // leave two rows.
    const QList<CatalogMovieMirrorResult> results =
        mirror({film(QStringLiteral("movie:1"), QStringLiteral("s1")), film(QStringLiteral("movie:1"), QStringLiteral("s1")), blank,
                film(QStringLiteral("movie:4"), QStringLiteral("s4"), QStringLiteral("source-gone")),
                film(QStringLiteral("movie:5"), QStringLiteral("s5"), QStringLiteral("source-a"))});
    ASSERT_EQ(results.size(), 5);
    ASSERT_TRUE(results.at(0).row);
    ASSERT_TRUE(results.at(1).row);
    EXPECT_EQ(results.at(0).row->id, results.at(1).row->id);
    EXPECT_EQ(results.at(0).row->playlistId, secondSource);
    EXPECT_EQ(results.at(0).row->profileId, localProfile);
    EXPECT_EQ(errorOf(results.at(2)), QStringLiteral("Catalog V2 movie mirror requires item and profile ids"));
    EXPECT_FALSE(results.at(3).row);
    EXPECT_TRUE(errorOf(results.at(3)).contains(QStringLiteral("source-gone")));
    ASSERT_TRUE(results.at(4).row);
    EXPECT_EQ(results.at(4).row->playlistId, firstSource);
    EXPECT_EQ(rows().size(), 2u) << "the refused row is filed under no other source";
}

TEST_F(CatalogMirrorServiceTest, UnchangedItemsWriteNothingAndBlankValuesKeepTheStoredOnes)
{
    const QList<MovieItem> page{film(QStringLiteral("movie:1"), QStringLiteral("s1")), film(QStringLiteral("movie:2"), QStringLiteral("s2"))};
    mirror(page);
    const QDateTime firstSync = *rows().front().catalogV2SyncedAt;
    // Moves time on so that a rewritten sync time would differ from the first.
    clock.advance(std::chrono::minutes(5));
    const qint64 before = totalChanges();
    mirror(page);
    // The sync time is not refreshed for an unchanged item either, as that alone would count as a
    // write.
    EXPECT_EQ(totalChanges(), before);
    EXPECT_EQ(rows().front().catalogV2SyncedAt, firstSync);

    MovieItem renamed = page.first();
    renamed.name = QStringLiteral("Renamed");
    // A blank poster counts as missing and leaves the stored one in place, while the new name is
    // taken over.
    renamed.posterPath = QStringLiteral("  ");
    mirror({renamed});
    const Movie row = rows().front();
    EXPECT_EQ(row.name, QStringLiteral("Renamed"));
    EXPECT_EQ(row.posterPath, page.first().posterPath);
    // A real change also stamps the row with the clock's time, now five minutes later.
    EXPECT_GT(*row.catalogV2SyncedAt, firstSync);
}

TEST_F(CatalogMirrorServiceTest, FoundAgainByStreamAndItemIdWinsACollision)
{
    const qint64 original = mirror({film(QStringLiteral("movie:old"), QStringLiteral("s1"))}).first().row->id;
    // No row has the id movie:new, so the row is found by stream s1 and its item id is changed in
    // place. The local id stays, and with it whatever refers to the row.
    const CatalogMovieMirrorResult moved = mirror({film(QStringLiteral("movie:new"), QStringLiteral("s1"))}).first();
    ASSERT_TRUE(moved.row);
    EXPECT_EQ(moved.row->id, original);
    EXPECT_EQ(moved.row->catalogV2ItemId, QStringLiteral("movie:new"));

    const qint64 other = mirror({film(QStringLiteral("movie:other"), QStringLiteral("s9"))}).first().row->id;
    // This item matches two rows: the one called movie:other by item id, and the original one by
    // stream s1. The item id decides, and the original row is neither merged nor removed, so two
    // rows remain.
    const CatalogMovieMirrorResult collided = mirror({film(QStringLiteral("movie:other"), QStringLiteral("s1"))}).first();
    EXPECT_EQ(collided.row->id, other);
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(CatalogMirrorServiceTest, AnUnknownProfileFailsOnlyTheItemsWithoutLocalIds)
{
    MovieItem stranger = film(QStringLiteral("movie:1"), QStringLiteral("s1"));
    stranger.catalogV2ProfileId = QStringLiteral("nobody");
    MovieItem placed = film(QStringLiteral("movie:2"), QStringLiteral("s2"));
    placed.catalogV2ProfileId = QStringLiteral("nobody");
    // With both local ids given, the unknown backend profile does not stop the item. The one
    // called stranger has neither id and fails on the lookup.
    placed.profileId = localProfile;
    placed.playlistId = firstSource;
    const QList<CatalogMovieMirrorResult> results = mirror({stranger, placed});
    EXPECT_EQ(errorOf(results.at(0)), QStringLiteral("Catalog V2 mirror could not resolve local profile backendId=nobody"));
    ASSERT_TRUE(results.at(1).row);
    EXPECT_EQ(results.at(1).row->playlistId, firstSource);
}

TEST_F(CatalogMirrorServiceTest, ItemsWhoseStableIdsCollideKeepRowsOfTheirOwn)
{
    // Ids that share a 31-bit FNV-1a hash, the view id catalogues once had: the row is found by the
    // item id, never by such a number.
    const auto shortHash = [](const QString &text) {
        // The product wraps at 32 bits, as unsigned arithmetic does, and the mask then drops the
        // top bit, which leaves a value from 0 to 2147483647.
        quint32 hash = 0x811C9DC5u;
        for (const QChar unit : text)
            hash = (hash ^ unit.unicode()) * 0x01000193u;
        return qint64(hash & 0x7FFFFFFFu);
    };
    QHash<qint64, QString> seen;
    std::optional<std::pair<QString, QString>> pair;
    // With 2^31 possible values, an evenly spread hash would be expected to repeat after roughly
    // 58,000 ids. The limit of 3,000,000 just keeps the search from running on.
    for (int i = 0; i < 3000000 && !pair; ++i) {
        const QString id = QStringLiteral("movie:%1").arg(i);
        const qint64 hash = shortHash(id);
        if (seen.contains(hash))
            pair = std::make_pair(seen.value(hash), id);
        // Runs after the lookup, because inserting replaces the earlier id under the same hash; by
        // then the pair has its own copy.
        seen.insert(hash, id);
    }
    // Guards the dereferences below in case the search ends without a match.
    ASSERT_TRUE(pair);
    // The streams differ, so the short hash is the one thing that could have led both items to the
    // same row.
    const QList<CatalogMovieMirrorResult> results = mirror({film(pair->first, QStringLiteral("s1")), film(pair->second, QStringLiteral("s2"))});
    ASSERT_TRUE(results.at(0).row);
    ASSERT_TRUE(results.at(1).row);
    EXPECT_NE(results.at(0).row->id, results.at(1).row->id);
    EXPECT_EQ(results.at(0).row->catalogV2ItemId, pair->first);
    EXPECT_EQ(results.at(1).row->catalogV2ItemId, pair->second);
}

} // namespace
