/*
 * Writes a merged row out as JSON and as printed text, and compares and hashes it by value. Both
 * outputs hand the merged channels to Channel's own toJson and toString, so whatever those include
 * or leave out holds for the nested entries too. Equality and hash cover the same fields: a field
 * that goes into the hash must also count in the comparison, since equal rows have to hash alike.
 */
#include "core/models/aggregated_channel.h"

#include "core/models/model_values.h"

#include <QJsonArray>

using namespace ModelValues;

// Absent optional values become explicit JSON nulls, so the set of keys is the same for every row.
// `count` is written as stored and is not derived from the length of `variants`.
QJsonObject AggregatedChannel::toJson() const
{
    QJsonArray variantList;
    for (const Channel &variant : variants)
        variantList.append(variant.toJson());
    QJsonObject json;
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("group"), group);
    json.insert(QStringLiteral("logo"), jsonText(logo));
    json.insert(QStringLiteral("tvgId"), jsonText(tvgId));
    json.insert(QStringLiteral("streamUrl"), streamUrl);
    json.insert(QStringLiteral("isFavorite"), isFavorite);
    json.insert(QStringLiteral("firstChannelId"), firstChannelId);
    json.insert(QStringLiteral("count"), count);
    json.insert(QStringLiteral("variants"), variantList);
    json.insert(QStringLiteral("itemType"), itemType);
    json.insert(QStringLiteral("episodeId"), jsonInt(episodeId));
    json.insert(QStringLiteral("seriesId"), jsonInt(seriesId));
    json.insert(QStringLiteral("playlistId"), jsonInt(playlistId));
    json.insert(QStringLiteral("hasCatchup"), hasCatchup);
    json.insert(QStringLiteral("hasReplayAvailable"), hasReplayAvailable);
    json.insert(QStringLiteral("programmeChannelId"), jsonInt(programmeChannelId));
    return json;
}

QString AggregatedChannel::toString() const
{
    QStringList printedVariants;
    for (const Channel &variant : variants)
        printedVariants << variant.toString();
    return TextForm("AggregatedChannel")
        .field("name", printText(name))
        .field("group", printText(group))
        .field("logo", printText(logo))
        .field("tvgId", printText(tvgId))
        .field("streamUrl", printText(streamUrl))
        .field("isFavorite", printBool(isFavorite))
        .field("firstChannelId", QString::number(firstChannelId))
        .field("count", QString::number(count))
        .field("variants", QLatin1Char('[') + printedVariants.join(QStringLiteral(", ")) + QLatin1Char(']'))
        .field("itemType", printText(itemType))
        .field("episodeId", printInt(episodeId))
        .field("seriesId", printInt(seriesId))
        .field("playlistId", printInt(playlistId))
        .field("hasCatchup", printBool(hasCatchup))
        .field("hasReplayAvailable", printBool(hasReplayAvailable))
        .field("programmeChannelId", printInt(programmeChannelId))
        .finish();
}

// An absent text differs from an empty one here: a row with a null logo is unequal to one whose
// logo is "". The variants are compared position by position with Channel's operator==, so a
// changed playback field in one of them makes the rows differ as well.
bool operator==(const AggregatedChannel &a, const AggregatedChannel &b)
{
    return sameText(a.name, b.name) && sameText(a.group, b.group) && sameText(a.logo, b.logo)
        && sameText(a.tvgId, b.tvgId) && sameText(a.streamUrl, b.streamUrl) && a.isFavorite == b.isFavorite
        && a.firstChannelId == b.firstChannelId && a.count == b.count && a.variants == b.variants
        && sameText(a.itemType, b.itemType) && a.episodeId == b.episodeId && a.seriesId == b.seriesId
        && a.playlistId == b.playlistId && a.hasCatchup == b.hasCatchup
        && a.hasReplayAvailable == b.hasReplayAvailable && a.programmeChannelId == b.programmeChannelId;
}

size_t qHash(const AggregatedChannel &c, size_t seed)
{
    seed = qHashMulti(seed, c.name, c.group, c.logo, c.tvgId, c.streamUrl, c.isFavorite, c.firstChannelId, c.count,
                      c.itemType, c.hasCatchup, c.hasReplayAvailable);
    // Each variant is hashed with the running seed, so its position affects the result.
    for (const Channel &variant : c.variants)
        seed = qHash(variant, seed);
    // A presence flag goes in with each value, so an absent id and an id of 0 are different input.
    for (const auto &value : {c.episodeId, c.seriesId, c.playlistId, c.programmeChannelId})
        seed = hashOptional(value, seed);
    return seed;
}
