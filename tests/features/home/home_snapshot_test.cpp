/*
 * Checks the JSON form of a home snapshot in both directions, and the rule for when a snapshot can
 * be shown. Snapshots from the fixture are written and read back for the round trips, while the
 * helpers below assemble documents from text for the malformed and lenient cases. They nest:
 * seriesItem goes into rail, rail into document, and the result through parsedObject into
 * fromJson. A case can so spoil one field and keep the surrounding document valid, which ties the
 * expected message to that field.
 */
#include "features/home/domain/home_snapshot.h"

#include "core/errors/format_exception.h"

#include "features/home/home_snapshot_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty object rather than an error, so a typing mistake in a
// test document shows up as a missing snapshotVersion.
QJsonObject parsedObject(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// Turns the outcome into a string that a table can compare: the message of the FormatException, or
// "<read>" if the document was accepted. Another type of exception is not caught and fails the
// test.
QString readFailure(const QString &json)
{
    try {
        HomeSnapshot::fromJson(parsedObject(json));
    } catch (const FormatException &error) {
        return error.message();
    }
    return QStringLiteral("<read>");
}

// Both arguments are pasted in as raw JSON, so rails may be empty, one rail, several joined by
// commas, or something that is no rail. Passing them to a single arg call keeps a percent sign in
// the first from being taken for a placeholder.
QString document(const QString &rails, const QString &spotlight = QStringLiteral("null"))
{
    return QStringLiteral(R"({"snapshotVersion":1,"capturedAt":"2026-05-01T20:00:00.000Z","spotlight":%1,"rails":[%2]})")
        .arg(spotlight, rails);
}

QString rail(const QString &items, const QString &key = QStringLiteral("myList"))
{
    return QStringLiteral(R"({"key":"%1","origin":"loaded","capturedAt":"2026-05-01T20:00:00Z","items":[%2]})").arg(key, items);
}

// A valid series card; `extra` adds fields in front of the others.
QString seriesItem(const QString &extra = {})
{
    const QString series = QString::fromUtf8(QJsonDocument(homeSeries(3, QStringLiteral("Dark")).toJson()).toJson(QJsonDocument::Compact));
    QString item = QStringLiteral(R"({"kind":"series","series":%1,"presentation":{"title":"Dark"}})").arg(series);
    if (!extra.isEmpty())
        item.insert(1, extra + u',');
    return item;
}

} // namespace

TEST(HomeSnapshot, WrittenDocumentReadsBackWithEveryField)
{
    // The 250 milliseconds here and the 7 in lastPlayedAt would be lost by a format that keeps
    // whole seconds, and the comparison of the whole snapshot would then fail.
    HomeSnapshot snapshot = smallHomeSnapshot(QDateTime(QDate(2026, 5, 1), QTime(20, 0, 1, 250), Qt::UTC));
    snapshot.spotlight->titleLogoUrl = QStringLiteral("http://img.test/logo.png");
    // A rating of 0 must survive as a value. The bare snapshot below has no rating and must read
    // back without one, so the two cannot share a form.
    snapshot.spotlight->rating = 0.0;
    snapshot.spotlight->genres = {QStringLiteral("Drama"), QStringLiteral("War")};
    snapshot.spotlight->releaseDate = QStringLiteral("2021-09-15");
    HomeRailItemSnapshot watched = channelCard(homeMovie(9, QStringLiteral("Heat")));
    watched.progress = 0.42;
    watched.lastPlayedAt = QDateTime(QDate(2026, 4, 30), QTime(21, 5, 0, 7), Qt::UTC);
    watched.presentation.isWatched = true;
    watched.presentation.posterUrl = QStringLiteral("");
    // The indexes follow the order of kHomeRailKeys, which smallHomeSnapshot uses to fill the
    // rails.
    snapshot.rails[1].items.append(watched);
    snapshot.rails[6].items.append(seriesCard(homeSeries(3, QStringLiteral("Dark"))));
    snapshot.rails[6].origin = HomeRailOrigin::carriedOver;

    const QByteArray text = QJsonDocument(snapshot.toJson()).toJson(QJsonDocument::Compact);
    EXPECT_EQ(HomeSnapshot::fromJson(QJsonDocument::fromJson(text).object()), snapshot);
    // QJsonObject returns its keys sorted, so the expected list is alphabetical. Progress and
    // lastPlayedAt belong to the item and do not appear here.
    const QJsonObject presentation = watched.toJson().value(QStringLiteral("presentation")).toObject();
    EXPECT_EQ(presentation.keys(), (QStringList{QStringLiteral("isWatched"), QStringLiteral("posterUrl"), QStringLiteral("title")}))
        << "false flags and absent texts are left out";

    HomeSnapshot bare = smallHomeSnapshot(snapshot.capturedAt);
    bare.spotlight->genres.clear();
    const HomeSnapshot readBack = HomeSnapshot::fromJson(bare.toJson());
    EXPECT_TRUE(readBack.spotlight->genres.isEmpty());
    EXPECT_FALSE(readBack.spotlight->rating.has_value());
}

TEST(HomeSnapshot, StoredAddressesCarryNoSourceCredentials)
{
    HomeSnapshot snapshot = smallHomeSnapshot(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC),
                                              homeMovie(7, QStringLiteral("Dune"), QStringLiteral("http://portal.test/movie/alice/s3cret/7.mkv")));
    // The snapshot in memory keeps the full address; it is toJson that removes the user name and
    // password segments. What is read back therefore has the shorter address and no longer counts
    // as holding credentials.
    EXPECT_TRUE(snapshot.holdsSourceCredentials());

    const QByteArray text = QJsonDocument(snapshot.toJson()).toJson(QJsonDocument::Compact);
    EXPECT_FALSE(text.contains("s3cret"));
    const HomeSnapshot readBack = HomeSnapshot::fromJson(QJsonDocument::fromJson(text).object());
    EXPECT_EQ(readBack.railFor(HomeRailKey::popularMovies)->items.at(0).channel->streamUrl, QStringLiteral("http://portal.test/movie/7.mkv"));
    EXPECT_FALSE(readBack.holdsSourceCredentials());
}

TEST(HomeSnapshot, MalformedDocumentsFailWithTheirMessage)
{
    // Some cases also fix the order of the checks. The document with rails as an object has no
    // capturedAt either, yet the message names the rails, so their type is checked first. A
    // version given as the text "1" counts as missing, and an absent rail key is reported as null.
    // Where a card is involved, seriesItem supplies a valid one and a replacement or an extra
    // field breaks a single part of it. If a replaced text no longer matched what seriesItem
    // writes, the case would return "<read>" instead of a message.
    const struct {
        QString json;
        const char *message;
    } cases[] = {
        {QStringLiteral(R"({"snapshotVersion":2,"capturedAt":"2026-05-01T20:00:00Z","rails":[]})"), "HomeSnapshot: unsupported version 2"},
        {QStringLiteral(R"({"snapshotVersion":"1","capturedAt":"2026-05-01T20:00:00Z","rails":[]})"), "HomeSnapshot: missing snapshotVersion"},
        {QStringLiteral(R"({"capturedAt":"2026-05-01T20:00:00Z","rails":[]})"), "HomeSnapshot: missing snapshotVersion"},
        {QStringLiteral(R"({"snapshotVersion":1,"rails":{}})"), "HomeSnapshot: rails is not a list"},
        {QStringLiteral(R"({"snapshotVersion":1,"rails":[]})"), "HomeSnapshot: capturedAt is not a string"},
        {QStringLiteral(R"({"snapshotVersion":1,"capturedAt":"yesterday","rails":[]})"), "HomeSnapshot: capturedAt is not a date (yesterday)"},
        {document({}, QStringLiteral("[]")), "HomeSnapshot: expected an object, got []"},
        {document({}, QStringLiteral(R"({"key":"movie:1"})")), "HomeSpotlightSnapshot: missing key or title"},
        {document(QStringLiteral("3")), "HomeSnapshot: expected an object, got 3"},
        {document(rail({}, QStringLiteral("MyList"))), "HomeRailSnapshot: unknown key MyList"},
        {document(QStringLiteral(R"({"origin":"loaded","items":[]})")), "HomeRailSnapshot: unknown key null"},
        {document(QStringLiteral(R"({"key":"myList","capturedAt":"2026-05-01T20:00:00Z","items":{}})")), "HomeRailSnapshot: items is not a list"},
        {document(QStringLiteral(R"({"key":"myList","items":[]})")), "HomeSnapshot: rail.capturedAt is not a string"},
        {document(rail(QStringLiteral(R"({"kind":"film","presentation":{"title":"x"}})"))), "HomeRailItemSnapshot: unknown kind film"},
        {document(rail(QStringLiteral(R"({"kind":"channel","presentation":{"title":"x"}})"))), "HomeRailItemSnapshot: channel payload missing"},
        {document(rail(QStringLiteral(R"({"kind":"series","channel":null,"presentation":{"title":"x"}})"))), "HomeRailItemSnapshot: series payload missing"},
        {document(rail(seriesItem(QStringLiteral(R"("lastPlayedAt":"soon")")))), "HomeSnapshot: item.lastPlayedAt is not a date (soon)"},
        {document(rail(seriesItem().replace(QStringLiteral(R"(,"presentation":{"title":"Dark"})"), QString()))),
         "HomeSnapshot: expected an object, got null"},
        {document(rail(seriesItem().replace(QStringLiteral(R"({"title":"Dark"})"), QStringLiteral(R"({"title":5})")))), "HomeCardPresentation: missing title"},
        {document(rail(seriesItem(QStringLiteral(R"("progress":"half")")))), "HomeSnapshot: progress is not a number"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readFailure(c.json), QString::fromUtf8(c.message)) << c.json.toStdString();
}

TEST(HomeSnapshot, ReaderDefaultsAndLenientFields)
{
    // The media type is left out, so the reader must fill in MOVIE, and the number 5 among the
    // genres must come back as the text "5".
    const QString spotlight = QStringLiteral(R"({"key":"movie:1","title":"Dune","genres":["Drama","",5]})");
    const QString item = seriesItem().replace(QStringLiteral(R"({"title":"Dark"})"), QStringLiteral(R"({"title":"Dark","isWatched":"true","isFavorite":true})"));
    // Two rails share the key myList, the first with one card and the second with none, so the
    // size found later tells which was kept. The third writes its origin with a capital letter,
    // which is not recognised and reads as skipped instead of failing.
    const QString twoRails = rail(item) + u',' + rail({}) + u',' +
                             QStringLiteral(R"({"key":"popularSeries","origin":"Loaded","capturedAt":"2026-05-01T22:00:00+02:00","items":[]})");
    const HomeSnapshot snapshot = HomeSnapshot::fromJson(parsedObject(document(twoRails, spotlight)));

    EXPECT_EQ(snapshot.spotlight->mediaType, QStringLiteral("MOVIE"));
    EXPECT_EQ(snapshot.spotlight->genres, (QStringList{QStringLiteral("Drama"), QStringLiteral("5")}));
    ASSERT_EQ(snapshot.railFor(HomeRailKey::myList)->items.size(), 1) << "the first rail of a key wins";
    const HomeCardPresentation &card = snapshot.railFor(HomeRailKey::myList)->items.at(0).presentation;
    EXPECT_FALSE(card.isWatched) << "only the literal true counts";
    EXPECT_TRUE(card.isFavorite);
    const HomeRailSnapshot series = *snapshot.railFor(HomeRailKey::popularSeries);
    EXPECT_EQ(series.origin, HomeRailOrigin::skipped);
    // 22:00 at an offset of +02:00 is the same instant as 20:00 UTC.
    EXPECT_EQ(series.capturedAt, QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC));
    // A rail that the document does not contain is absent from the snapshot; the reader adds no
    // empty one for it.
    EXPECT_FALSE(snapshot.railFor(HomeRailKey::newReleases).has_value());
    EXPECT_TRUE(snapshot.isRenderable());

    // Genres given as a single text instead of a list are ignored, and the spotlight is still
    // read.
    const HomeSnapshot singleGenre = HomeSnapshot::fromJson(parsedObject(document(rail(item), QStringLiteral(R"({"key":"m","title":"t","genres":"Drama"})"))));
    EXPECT_TRUE(singleGenre.spotlight->genres.isEmpty());
}

TEST(HomeSnapshot, RenderableNeedsASpotlightAndACard)
{
    const QDateTime at(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC);
    // Each variant takes away one half of the condition and keeps the other: this one still has
    // its card, and the next still has its spotlight. The untouched snapshot at the end shows that
    // the two together are enough.
    HomeSnapshot withoutSpotlight = smallHomeSnapshot(at);
    withoutSpotlight.spotlight.reset();
    EXPECT_FALSE(withoutSpotlight.isRenderable());
    HomeSnapshot emptyRails = smallHomeSnapshot(at);
    for (HomeRailSnapshot &rail : emptyRails.rails)
        rail.items.clear();
    EXPECT_FALSE(emptyRails.isRenderable());
    EXPECT_TRUE(smallHomeSnapshot(at).isRenderable());
}
