/*
 * Converts followed participants and hand-picked channels between the app's records and the JSON
 * kept for a profile. Reading is strict on the fields that identify a record and returns nothing
 * without them, while optional fields of the wrong type are just left unset.
 */
#include "features/sports/domain/sports_preference_records.h"

#include <cmath>

namespace {

std::optional<QString> textOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<qint64> integerOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Fractions, NaN and infinities are refused. The limit lies just below 2^53, up to which a
    // double holds every integer exactly, so the cast loses nothing.
    if (std::trunc(number) != number || std::abs(number) > 9.0e15)
        return std::nullopt;
    return qint64(number);
}

} // namespace

SportsFavorite SportsFavorite::of(const SportsParticipant &participant, SportKind sport)
{
    return SportsFavorite{participant.id, participant.name, sport, participant.logoUrl};
}

std::optional<SportsFavorite> SportsFavorite::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<QString> id = textOf(object, "id");
    const std::optional<QString> name = textOf(object, "name");
    const std::optional<QString> sportWire = textOf(object, "sport");
    const std::optional<SportKind> sport = sportWire ? sportKindFromWire(*sportWire) : std::nullopt;
    // An unknown sport word rejects the whole favourite, but a missing logo does not.
    if (!id || !name || !sport)
        return std::nullopt;
    return SportsFavorite{*id, *name, *sport, textOf(object, "logoUrl")};
}

QJsonObject SportsFavorite::toJson() const
{
    QJsonObject object{{"id", id}, {"name", name}, {"sport", sportKindWire(sport)}};
    if (logoUrl)
        object.insert("logoUrl", *logoUrl);
    return object;
}

SportsChannelChoice SportsChannelChoice::of(const SportsChannelRow &row)
{
    SportsChannelChoice choice;
    choice.playlist = row.playlistId;
    choice.item = row.sourceItemId;
    choice.group = row.group;
    // Prefers the name before cleaning and falls back to the shown name when the row has none.
    choice.name = row.originalName.value_or(row.name);
    return choice;
}

std::optional<SportsChannelChoice> SportsChannelChoice::fromJson(const QJsonValue &value)
{
    // A bare number is tried first: 42 becomes legacyChannelId 42 with no playlist, which is what
    // isLegacy() tests and toJson() writes back as 42.
    if (const std::optional<qint64> legacy = integerOf(value)) {
        SportsChannelChoice choice;
        choice.legacyChannelId = legacy;
        return choice;
    }
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<qint64> playlist = integerOf(object.value(QLatin1String("playlist")));
    // The playlist is the one compulsory field of the object form; item, group and name may each
    // be absent.
    if (!playlist)
        return std::nullopt;
    SportsChannelChoice choice;
    choice.playlist = playlist;
    choice.item = textOf(object, "item");
    choice.group = textOf(object, "group");
    choice.name = textOf(object, "name");
    return choice;
}

QJsonValue SportsChannelChoice::toJson() const
{
    // A choice that has a playlist is written as an object, even if it also carries a legacy id.
    if (isLegacy())
        return QJsonValue(double(*legacyChannelId));
    QJsonObject object;
    if (playlist)
        object.insert("playlist", double(*playlist));
    if (item)
        object.insert("item", *item);
    if (group)
        object.insert("group", *group);
    if (name)
        object.insert("name", *name);
    return object;
}
