// The lenient readers of catalogue answers: coercions of mistyped values, defaults, and the records
// derived from the streams of an item.
#include "features/catalog_v2/domain/catalog_v2_json.h"
#include "features/catalog_v2/domain/catalog_v2_models.h"

#include "json_text.h"

#include <gtest/gtest.h>

namespace {

// Each value is wrapped in an array of one element, which the test unwraps with at(0). An empty
// expected value means that the reader has to refuse it.
struct IntCase {
    const char *json;
    std::optional<qint64> expected;
};

// The case's JSON names it in the test list; a raw print of its bytes would change from run to run.
void PrintTo(const IntCase &intCase, std::ostream *out)
{
    *out << intCase.json;
}

class NullableIntCoercion : public testing::TestWithParam<IntCase> {};

// Checks two readers against one table: nullableInt reports an unreadable value as absent, and
// integer turns the same value into 0.
TEST_P(NullableIntCoercion, ReadsNumbersAndTexts)
{
    const QJsonValue value = parsedJson(GetParam().json).toArray().at(0);
    EXPECT_EQ(CatalogV2Json::nullableInt(value), GetParam().expected) << GetParam().json;
    EXPECT_EQ(CatalogV2Json::integer(value), GetParam().expected.value_or(0)) << GetParam().json;
}

// Fractions are cut toward zero, so -603.9 gives -603 and not -604. The text "null" counts as no
// value, true is not read as 1, and 1e300, which lies far outside the range of qint64, is refused.
INSTANTIATE_TEST_SUITE_P(Values, NullableIntCoercion,
                         testing::Values(IntCase{R"(["603"])", 603}, IntCase{"[603.9]", 603}, IntCase{"[-603.9]", -603},
                                         IntCase{R"(["abc"])", std::nullopt}, IntCase{R"(["null"])", std::nullopt},
                                         IntCase{"[null]", std::nullopt}, IntCase{"[true]", std::nullopt},
                                         IntCase{"[{}]", std::nullopt}, IntCase{"[1e300]", std::nullopt}));

TEST(CatalogV2Coercions, TextsBooleansAndDates)
{
    const QJsonObject json = parsedJson(R"({"a":"null","b":"","c":" x ","d":42,"e":"true","f":true,"g":"2026-03-01T19:15:00Z","h":"soon"})").toObject();
    // The text "null" and the empty text both count as absent, while " x " is kept with its
    // spaces: nullableText does not trim.
    EXPECT_EQ(CatalogV2Json::nullableText(json.value("a")), std::nullopt);
    EXPECT_EQ(CatalogV2Json::nullableText(json.value("b")), std::nullopt);
    EXPECT_EQ(CatalogV2Json::nullableText(json.value("c")), QStringLiteral(" x "));
    // A number is turned into its text, and a missing key gives an empty string where nullableText
    // would give none.
    EXPECT_EQ(CatalogV2Json::text(json.value("d")), QStringLiteral("42"));
    EXPECT_EQ(CatalogV2Json::text(json.value("missing")), QString());
    // Just a JSON true counts. The text "true" is false, although numbers are accepted as text
    // elsewhere.
    EXPECT_FALSE(CatalogV2Json::boolean(json.value("e")));
    EXPECT_TRUE(CatalogV2Json::boolean(json.value("f")));
    // QDateTime compares moments and not clock readings, so the check holds in whatever time zone
    // the test runs.
    EXPECT_EQ(CatalogV2Json::dateTime(json.value("g")), QDateTime(QDate(2026, 3, 1), QTime(19, 15), Qt::UTC).toLocalTime());
    EXPECT_EQ(CatalogV2Json::dateTime(json.value("h")), std::nullopt);
    EXPECT_EQ(CatalogV2Json::dateTime(json.value("a")), std::nullopt);
}

TEST(CatalogV2Coercions, ListsDropWhatTheyCannotRead)
{
    const QJsonObject json =
        parsedJson(R"({"genres":["Drama",{"name":"  Crime "},null,""],"texts":[" a ",1,"",null,"b"],"ints":["3",4.5,"x",null],"notList":"Drama"})")
            .toObject();
    // A genre may be a plain text or an object with a name. Names are trimmed, null and empty
    // entries dropped.
    EXPECT_EQ(CatalogV2Json::genreNames(json.value("genres")), (QStringList{"Drama", "Crime"}));
    // Here the number 1 is dropped, whereas text() above turns 42 into "42".
    EXPECT_EQ(CatalogV2Json::textList(json.value("texts")), (QStringList{"a", "b"}));
    // "3" and 4.5 are read as 3 and 4. Unreadable entries disappear and do not become 0, which
    // would look like a real value.
    EXPECT_EQ(CatalogV2Json::intList(json.value("ints")), (QList<qint64>{3, 4}));
    EXPECT_TRUE(CatalogV2Json::genreNames(json.value("notList")).isEmpty());
}

TEST(CatalogV2Item, FlattenedMetadataWhenNoneIsNested)
{
    // Runs once without a metadata key and once with an empty object. Both have to fall back to
    // the fields on the item itself.
    for (const char *metadata : {"", R"(,"metadata":{})"}) {
        const QByteArray json = QByteArray(R"({"id":"movie:1","matched":true,"titleEn":"The Matrix","genres":["Action"],"tmdbId":"603","numberOfSeasons":"null","releaseDate":"")") + metadata + "}";
        const CatalogV2Item item = CatalogV2Item::fromJson(QJsonDocument::fromJson(json).object());
        // Without a nested matchStatus, the item's flag "matched":true supplies the status text.
        EXPECT_EQ(item.metadata.matchStatus, QStringLiteral("matched")) << metadata;
        EXPECT_EQ(item.metadata.title, QStringLiteral("The Matrix"));
        EXPECT_EQ(item.metadata.genres, QStringList{QStringLiteral("Action")});
        EXPECT_EQ(item.tmdbId, 603);
        EXPECT_EQ(item.numberOfSeasons, std::nullopt);
        EXPECT_EQ(item.releaseDate, std::nullopt);
    }
    // Once the metadata has content, its own values are taken: the title is "Inner", not "Outer".
    const CatalogV2Item nested =
        CatalogV2Item::fromJson(parsedJson(R"({"title":"Outer","metadata":{"matchStatus":"partial","title":"Inner","genres":[" A ",""]}})").toObject());
    EXPECT_EQ(nested.metadata.matchStatus, QStringLiteral("partial"));
    EXPECT_EQ(nested.metadata.title, QStringLiteral("Inner"));
    EXPECT_EQ(nested.metadata.genres, QStringList{QStringLiteral("A")});
}

TEST(CatalogV2Item, PrimaryStreamAndWhatItFillsIn)
{
    // The first stream has an empty id and is dropped although it is playable, which leaves two.
    // Stream 7 comes first but is not playable, so 9 is the primary one, and it supplies the
    // source and category the item lacks.
    const CatalogV2Item item = CatalogV2Item::fromJson(parsedJson(R"({"id":"movie:5","streams":[
        {"streamId":"","isPlayable":true},
        {"streamId":"7","isPlayable":false,"sourceId":"s7","sourceName":"Seven","categoryName":"Films"},
        {"streamId":"9","isPlayable":true,"sourceId":"s9","sourceName":"Nine","categoryId":"c9","categoryName":"Cinema"}]})")
                                                           .toObject());
    ASSERT_EQ(item.streams.size(), 2);
    EXPECT_EQ(item.primaryStreamId(), QStringLiteral("9"));
    EXPECT_EQ(item.source, (CatalogV2SourceRef{QStringLiteral("s9"), QStringLiteral("Nine")}));
    EXPECT_EQ(item.categoryName, QStringLiteral("Cinema"));
    EXPECT_EQ(item.categoryId, QStringLiteral("c9"));

    // With no playable stream, the first one is primary. What the item states itself, here "Own"
    // and "Mine", is kept and not replaced from a stream.
    const CatalogV2Item unplayable = CatalogV2Item::fromJson(
        parsedJson(R"({"streams":[{"streamId":"7"},{"streamId":"8"}],"source":{"id":"own","name":"Own"},"categoryName":"Mine"})").toObject());
    EXPECT_EQ(unplayable.primaryStreamId(), QStringLiteral("7"));
    EXPECT_EQ(unplayable.source.id, QStringLiteral("own"));
    EXPECT_EQ(unplayable.categoryName, QStringLiteral("Mine"));

    // Taken before reading, because an item without updatedAt gets the current time; the last
    // check shows that it is no earlier than this moment.
    const QDateTime before = QDateTime::currentDateTime();
    const CatalogV2Item bare = CatalogV2Item::fromJson({});
    EXPECT_EQ(bare.primaryStreamId(), std::nullopt);
    EXPECT_EQ(bare.source, CatalogV2SourceRef{});
    EXPECT_GE(bare.updatedAt, before);
}

TEST(CatalogV2Item, PeopleWithoutNamesAreDropped)
{
    // Dropped are the entry with an empty name, the one without a name and the text "x", which is
    // no object. Ids and orders given as text are still read as numbers.
    const CatalogV2Item item = CatalogV2Item::fromJson(parsedJson(R"({
        "cast":[{"id":1,"name":"Ann","order":"2"},{"id":2,"name":""},"x"],
        "creators":[{"id":"3","name":"Bo"},{"id":4}],
        "networks":[{"id":5,"name":"Net","logoPath":"null"}]})")
                                                           .toObject());
    ASSERT_EQ(item.cast.size(), 1);
    EXPECT_EQ(item.cast.first().order, 2);
    ASSERT_EQ(item.creators.size(), 1);
    EXPECT_EQ(item.creators.first().id, 3);
    ASSERT_EQ(item.networks.size(), 1);
    EXPECT_EQ(item.networks.first().logoPath, std::nullopt);
}

TEST(CatalogV2SeriesEpisodesPage, StreamsKeptAndLastEpisodeSkipsSpecials)
{
    // Season 2 stands before season 1, so the last episode has to be found by number and not by
    // position. Episodes a and b are both season 2, episode 3, and the first of them wins. Season
    // 0 is passed over even with its episode 9.
    const CatalogV2SeriesEpisodesPage page = CatalogV2SeriesEpisodesPage::fromJson(parsedJson(R"({"seasons":[
        {"seasonNumber":0,"episodes":[{"episodeId":"e0","seasonNumber":0,"episodeNumber":9}]},
        {"seasonNumber":2,"episodes":[{"episodeId":"a","seasonNumber":2,"episodeNumber":3,"streams":[{"providerEpisodeId":""}]},
                                      {"episodeId":"b","seasonNumber":2,"episodeNumber":3}]},
        {"seasonNumber":1,"episodes":[{"episodeId":"c","seasonNumber":1,"episodeNumber":8}]}]})")
                                                                                       .toObject());
    ASSERT_EQ(page.seasons.size(), 3);
    // An episode's stream is kept even with an empty provider id, unlike an item's stream with an
    // empty streamId.
    EXPECT_EQ(page.seasons.at(1).episodes.first().streams.size(), 1);
    ASSERT_TRUE(page.lastEpisode());
    EXPECT_EQ(page.lastEpisode()->episodeId, QStringLiteral("a"));

    // With nothing but season 0 there is no last episode at all, and no special is returned in its
    // place.
    const CatalogV2SeriesEpisodesPage specials = CatalogV2SeriesEpisodesPage::fromJson(
        parsedJson(R"({"seasons":[{"seasonNumber":0,"episodes":[{"episodeId":"e0","seasonNumber":0,"episodeNumber":1}]}]})").toObject());
    EXPECT_EQ(specials.lastEpisode(), std::nullopt);
}

TEST(CatalogV2Capabilities, AvailableOnlyWhenEnabledAtVersionTwo)
{
    // Three ways to be unavailable: too low a version, no enabled flag, and a flag given as text,
    // which the strict boolean reader takes as false.
    EXPECT_FALSE(CatalogV2Capabilities::fromJson(parsedJson(R"({"serverCatalogEnabled":true,"catalogApiVersion":1})").toObject()).isCatalogAvailable());
    EXPECT_FALSE(CatalogV2Capabilities::fromJson(parsedJson(R"({"catalogApiVersion":2})").toObject()).isCatalogAvailable());
    EXPECT_FALSE(CatalogV2Capabilities::fromJson(parsedJson(R"({"serverCatalogEnabled":"true","catalogApiVersion":2})").toObject()).isCatalogAvailable());
    // Version 3 is accepted too, so 2 is a lower limit, and the number may arrive as text.
    const CatalogV2Capabilities capabilities = CatalogV2Capabilities::fromJson(
        parsedJson(R"({"serverCatalogEnabled":true,"catalogApiVersion":"3","features":{"searchRelevance":true}})").toObject());
    EXPECT_TRUE(capabilities.isCatalogAvailable());
    EXPECT_TRUE(capabilities.isSearchRelevanceEnabled());
}

TEST(CatalogV2PlayUrl, KeepsHeadersAndExpiry)
{
    const CatalogV2PlayUrl answer = CatalogV2PlayUrl::fromJson(parsedJson(
        R"({"playUrl":"http://h/x.m3u8","headers":{"Referer":"http://h/","X-Empty":null},"expiresAt":"2026-12-19T22:00:00Z"})").toObject());
    EXPECT_EQ(answer.headers.value(QStringLiteral("Referer")), QStringLiteral("http://h/"));
    // A header whose value is null keeps its key in the map.
    EXPECT_TRUE(answer.headers.contains(QStringLiteral("X-Empty")));
    const QDateTime expiry(QDate(2026, 12, 19), QTime(22, 0), Qt::UTC);
    // The boundary belongs to the expired side: one second before 22:00 the address is still good,
    // at 22:00 it is not. An answer without expiresAt does not count as expired.
    EXPECT_FALSE(answer.isExpiredAt(expiry.addSecs(-1)));
    EXPECT_TRUE(answer.isExpiredAt(expiry));
    EXPECT_FALSE(CatalogV2PlayUrl::fromJson({}).isExpiredAt(expiry));
}

} // namespace
