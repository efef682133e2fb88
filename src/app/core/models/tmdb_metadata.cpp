/*
 * Turns TMDB data into the app's own values and back out as JSON or text, and gives both types
 * equality and hashing. A search hit enters through fromJson, which checks the id first, then
 * settles the media type, and lets that type decide which keys supply the title and release date.
 * Optional fields keep "not given" apart from zero or an empty list in comparisons. Each hash
 * follows its operator==, so the two must be changed together.
 */
#include "core/models/tmdb_metadata.h"

#include "core/errors/app_exception.h"
#include "core/models/model_values.h"

#include <QJsonArray>

using namespace ModelValues;

QJsonObject TmdbMetadata::toJson() const
{
    // Starts as JSON null, so absent genres are written as null and a present but empty list as
    // [].
    QJsonValue genres(QJsonValue::Null);
    if (genreIds) {
        QJsonArray ids;
        for (qint64 genre : *genreIds)
            ids.append(genre);
        genres = ids;
    }
    QJsonObject json;
    json.insert(QStringLiteral("tmdbId"), tmdbId);
    json.insert(QStringLiteral("mediaType"), mediaType);
    json.insert(QStringLiteral("title"), jsonText(title));
    json.insert(QStringLiteral("originalTitle"), jsonText(originalTitle));
    json.insert(QStringLiteral("overview"), jsonText(overview));
    json.insert(QStringLiteral("posterPath"), jsonText(posterPath));
    json.insert(QStringLiteral("backdropPath"), jsonText(backdropPath));
    json.insert(QStringLiteral("voteAverage"), jsonReal(voteAverage));
    json.insert(QStringLiteral("voteCount"), jsonInt(voteCount));
    json.insert(QStringLiteral("releaseDate"), jsonText(releaseDate));
    json.insert(QStringLiteral("genreIds"), genres);
    json.insert(QStringLiteral("popularity"), jsonReal(popularity));
    json.insert(QStringLiteral("isManualMatch"), isManualMatch);
    return json;
}

QString TmdbMetadata::toString() const
{
    return TextForm("TmdbMetadata")
        .field("tmdbId", QString::number(tmdbId))
        .field("mediaType", printText(mediaType))
        .field("title", printText(title))
        .field("originalTitle", printText(originalTitle))
        .field("overview", printText(overview))
        .field("posterPath", printText(posterPath))
        .field("backdropPath", printText(backdropPath))
        .field("voteAverage", printReal(voteAverage))
        .field("voteCount", printInt(voteCount))
        .field("releaseDate", printText(releaseDate))
        .field("genreIds", printIntList(genreIds))
        .field("popularity", printReal(popularity))
        .field("isManualMatch", printBool(isManualMatch))
        .finish();
}

bool operator==(const TmdbMetadata &a, const TmdbMetadata &b)
{
    // The optionals compare with their own ==: two absent vote counts are equal, but an absent one
    // differs from 0. Genre lists are equal only with the same ids in the same order.
    return a.tmdbId == b.tmdbId && sameText(a.mediaType, b.mediaType) && sameText(a.title, b.title)
        && sameText(a.originalTitle, b.originalTitle) && sameText(a.overview, b.overview)
        && sameText(a.posterPath, b.posterPath) && sameText(a.backdropPath, b.backdropPath)
        && sameReal(a.voteAverage, b.voteAverage) && a.voteCount == b.voteCount
        && sameText(a.releaseDate, b.releaseDate) && a.genreIds == b.genreIds
        && sameReal(a.popularity, b.popularity) && a.isManualMatch == b.isManualMatch;
}

size_t qHash(const TmdbMetadata &m, size_t seed)
{
    seed = qHashMulti(seed, m.tmdbId, m.mediaType, m.title, m.originalTitle, m.overview, m.posterPath,
                      m.backdropPath, m.releaseDate, m.isManualMatch);
    // The optional numbers are chained from the inside out: voteAverage, then voteCount, then
    // popularity, each result seeding the next.
    seed = hashReal(m.popularity, hashOptional(m.voteCount, hashReal(m.voteAverage, seed)));
    // Ids are mixed in list order, as the comparison is ordered too: [18, 35] and [35, 18] are
    // unequal and normally hash differently.
    if (m.genreIds)
        for (qint64 genre : *m.genreIds)
            seed = qHashMulti(seed, genre);
    // An absent list and an empty one both leave the loop with the seed untouched; mixing in the
    // presence flag tells them apart.
    return qHashMulti(seed, m.genreIds.has_value());
}

namespace {

constexpr const char *kSearchModel = "TmdbSearchResult";

// The first of `keys` that the hit has; TMDB leaves absent keys out or sends null.
QString firstPresentText(const QJsonObject &json, std::initializer_list<const char *> keys)
{
    // The order of the keys is the order of preference. Only a null text moves on to the next key,
    // so a value that is empty but not null ends the search.
    for (const char *key : keys) {
        const QString value = optionalText(json, kSearchModel, key);
        if (!value.isNull())
            return value;
    }
    return QString();
}

// Takes the type the hit states, or infers it from the keys the hit has. An absent, null or empty
// "media_type" leads to the inference, while a number, bool, array or object throws.
QString readMediaType(const QJsonObject &json)
{
    const QJsonValue given = json.value(QStringLiteral("media_type"));
    if (given.isString() && !given.toString().isEmpty())
        return given.toString();
    if (!given.isUndefined() && !given.isNull() && !given.isString())
        throw ParseException(QStringLiteral("TmdbSearchResult.fromJson: \"media_type\" must be a text"));
    // Tests that the key is there, not that it holds a value: a hit with "first_air_date": null
    // still counts as "tv".
    if (json.contains(QStringLiteral("name")) || json.contains(QStringLiteral("first_air_date")))
        return QStringLiteral("tv");
    // With no sign of a series the hit is a movie, so this function does not return an empty type.
    return QStringLiteral("movie");
}

} // namespace

TmdbSearchResult TmdbSearchResult::fromJson(const QJsonObject &json)
{
    const QJsonValue idValue = json.value(QStringLiteral("id"));
    // Serves as the "not an integer" answer of toInteger, which returns its default for anything
    // but a whole number in range. 603 passes, 603.5 comes back as this value and is refused, and
    // so is the text "603". The smallest qint64 itself is therefore refused as an id as well.
    const qint64 noInteger = std::numeric_limits<qint64>::min();
    const qint64 id = idValue.toInteger(noInteger);
    if (!idValue.isDouble() || id == noInteger)
        throw ParseException(QStringLiteral("TmdbSearchResult.fromJson: \"id\" must be an integer"));

    TmdbSearchResult result;
    result.id = id;
    result.mediaType = readMediaType(json);
    const bool isTv = result.mediaType == QLatin1String("tv");
    // Both orders end in the original title as a last resort. Any type other than "tv" takes the
    // movie order, even one that is neither.
    result.title = isTv ? firstPresentText(json, {"name", "title", "original_name"})
                        : firstPresentText(json, {"title", "name", "original_title"});
    // With no title at all the field becomes an empty text that is not null, so title is never
    // null after parsing.
    if (result.title.isNull())
        result.title = QStringLiteral("");
    result.releaseDate = isTv ? firstPresentText(json, {"first_air_date", "release_date"})
                              : firstPresentText(json, {"release_date", "first_air_date"});
    result.overview = optionalText(json, kSearchModel, "overview");
    result.posterPath = optionalText(json, kSearchModel, "poster_path");
    result.backdropPath = optionalText(json, kSearchModel, "backdrop_path");
    result.voteAverage = optionalReal(json, kSearchModel, "vote_average");
    result.popularity = optionalReal(json, kSearchModel, "popularity");
    // matchScore is still unset here, because nothing in the hit supplies it.
    return result;
}

QString TmdbSearchResult::toString() const
{
    return TextForm(kSearchModel)
        .field("id", QString::number(id))
        .field("mediaType", printText(mediaType))
        .field("title", printText(title))
        .field("overview", printText(overview))
        .field("posterPath", printText(posterPath))
        .field("backdropPath", printText(backdropPath))
        .field("voteAverage", printReal(voteAverage))
        .field("releaseDate", printText(releaseDate))
        .field("popularity", printReal(popularity))
        .field("matchScore", printReal(matchScore))
        .finish();
}

bool operator==(const TmdbSearchResult &a, const TmdbSearchResult &b)
{
    return a.id == b.id && sameText(a.mediaType, b.mediaType) && sameText(a.title, b.title)
        && sameText(a.overview, b.overview) && sameText(a.posterPath, b.posterPath)
        && sameText(a.backdropPath, b.backdropPath) && sameReal(a.voteAverage, b.voteAverage)
        && sameText(a.releaseDate, b.releaseDate) && sameReal(a.popularity, b.popularity)
        && sameReal(a.matchScore, b.matchScore);
}

size_t qHash(const TmdbSearchResult &r, size_t seed)
{
    seed = qHashMulti(seed, r.id, r.mediaType, r.title, r.overview, r.posterPath, r.backdropPath, r.releaseDate);
    // matchScore is part of both equality and hash, so setting it on a result already used as a
    // key in a hash container would make that entry unfindable.
    return hashReal(r.matchScore, hashReal(r.popularity, hashReal(r.voteAverage, seed)));
}
