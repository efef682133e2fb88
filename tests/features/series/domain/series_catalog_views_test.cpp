/*
 * Checks two ways in which series data is read for display. A local row is wrapped as it is or
 * turned into a catalogue view first, and the list item must give the same year either way while
 * only the local one has a watched key. Separately, the details of a TV series in the TMDB format
 * are reduced to one trailer and a short cast, with malformed entries skipped.
 */
#include "features/series/domain/catalog_v2_series_tmdb_extras.h"
#include "features/series/domain/series_list_item.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty object and no error, so a mistake in a literal looks
// like details without any videos.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Several values are padded with spaces on purpose, and the backdrop is blank, to resemble untidy
// stored data. The poster check below relies on the padding around the logo.
SeriesData mirroredRow()
{
    SeriesData row;
    row.id = 7;
    row.name = QStringLiteral("Dark");
    row.groupTitle = QStringLiteral("Drama");
    row.catalogV2ItemId = QStringLiteral(" series:42 ");
    row.catalogV2ProfileId = QStringLiteral("bp-1");
    row.catalogV2StreamId = QStringLiteral(" st-9 ");
    row.tmdbId = QStringLiteral(" 70523 ");
    row.plot = QStringLiteral("  A town.  ");
    row.logo = QStringLiteral(" http://img.test/logo.png ");
    row.backdropPath = QStringLiteral(" ");
    row.releaseDate = QDateTime(QDate(2017, 12, 1), QTime(0, 0), Qt::UTC);
    return row;
}

} // namespace

TEST(SeriesListItem, YearAndWatchedKeyComeFromTheLocalRow)
{
    const SeriesListItem legacy = SeriesListItem::legacy(mirroredRow());
    EXPECT_EQ(legacy.year(), 2017);
    // The key is the row id written as text, 7 becoming "7".
    EXPECT_EQ(legacy.localWatchedKey(), "7");
    SeriesData undated = mirroredRow();
    undated.releaseDate.reset();
    // An unknown date gives no year at all, not 0.
    EXPECT_EQ(SeriesListItem::legacy(undated).year(), std::nullopt);

    const std::optional<CatalogV2SeriesView> view = catalogV2SeriesViewFromMirror(mirroredRow());
    ASSERT_TRUE(view);
    const SeriesListItem catalogue = SeriesListItem::catalogV2(*view);
    EXPECT_EQ(catalogue.year(), 2017);
    // A catalogue item has no local row behind it, so it has neither a watched key nor a row,
    // although its view was made from a row with id 7.
    EXPECT_EQ(catalogue.localWatchedKey(), std::nullopt);
    EXPECT_EQ(catalogue.row(), nullptr);
    // The poster comes from the logo column of the row, trimmed.
    EXPECT_EQ(catalogue.view()->poster, "http://img.test/logo.png");
}

TEST(CatalogV2SeriesTmdbExtras, PicksTheTrailerOfTheUiLanguageFirst)
{
    // The entries remove the candidates one by one for French: the first is on another site, the
    // second has a blank key and the third is in English. That leaves the teaser, so language
    // counts before the kind of video. The bare string at the end must be passed over without
    // spoiling the rest.
    const QJsonObject details = json(R"({"videos": {"results": [
        {"site": "Vimeo", "type": "Trailer", "iso_639_1": "fr", "key": "vimeo"},
        {"site": "YouTube", "type": "Trailer", "iso_639_1": "fr", "key": "  "},
        {"site": "YouTube", "type": "Trailer", "iso_639_1": "en", "key": "en-trailer"},
        {"site": "YouTube", "type": "Teaser", "iso_639_1": "fr", "key": " fr-teaser "},
        "not a video"
    ]}})");
    EXPECT_EQ(CatalogV2SeriesTmdbExtras::fromTvDetails(details, QStringLiteral("fr")).trailerKey, "fr-teaser");
    // No video is in German, so the English trailer is taken and not the French teaser.
    EXPECT_EQ(CatalogV2SeriesTmdbExtras::fromTvDetails(details, QStringLiteral("de")).trailerKey, "en-trailer");
    EXPECT_EQ(CatalogV2SeriesTmdbExtras::fromTvDetails(json(R"({"videos": {"results": [{"site": "Vimeo", "type": "Trailer", "key": "x"}]}})"),
                                                       QStringLiteral("fr"))
                  .trailerKey,
              std::nullopt);
    // Here videos is a list where an object is expected, which must read as no trailer.
    EXPECT_EQ(CatalogV2SeriesTmdbExtras::fromTvDetails(json(R"({"videos": []})"), QStringLiteral("fr")).trailerKey, std::nullopt);
}

TEST(CatalogV2SeriesTmdbExtras, KeepsTheTenFirstBilledValidCastMembers)
{
    QJsonArray cast;
    // The fifteen actors are added from last to first, so the result is right only if they are
    // sorted by their order value.
    for (int order = 14; order >= 0; --order)
        cast.append(QJsonObject{{"id", 100 + order}, {"name", QStringLiteral("Actor %1").arg(order)}, {"order", order}});
    cast.append(QJsonObject{{"id", 1}, {"name", "Unordered"}});
    // Order -1 would put this entry and the next near the front if they were kept, but an id given
    // as text and a blank name both rule a member out.
    cast.append(QJsonObject{{"id", "2"}, {"name", "Text id"}, {"order", -1}});
    cast.append(QJsonObject{{"id", 3}, {"name", "  "}, {"order", -1}});
    // Order -2 comes before Actor 0, so this valid member leads the list.
    cast.append(QJsonObject{{"id", 4}, {"name", "Photo"}, {"order", -2}, {"character", " Hero "}, {"profile_path", "/p.jpg"}});
    const CatalogV2SeriesTmdbExtras extras =
        CatalogV2SeriesTmdbExtras::fromTvDetails(QJsonObject{{"credits", QJsonObject{{"cast", cast}}}}, QStringLiteral("en"));

    ASSERT_EQ(extras.cast.size(), 10);
    EXPECT_EQ(extras.cast.front().name, "Photo");
    EXPECT_EQ(extras.cast.front().character, "Hero");
    ASSERT_TRUE(extras.cast.front().profilePath);
    EXPECT_TRUE(extras.cast.front().profilePath->endsWith(QLatin1String("/t/p/w185/p.jpg"))) << extras.cast.front().profilePath->toStdString();
    EXPECT_EQ(extras.cast[1].name, "Actor 0");
    // Photo takes one of the ten places, which leaves nine for Actor 0 to Actor 8.
    EXPECT_EQ(extras.cast.back().name, "Actor 8");
    // A member without an order is valid but sorts behind the ordered ones, so the limit of ten
    // cuts it off.
    for (const CatalogV2CastMember &member : extras.cast)
        EXPECT_NE(member.name, "Unordered");
}
