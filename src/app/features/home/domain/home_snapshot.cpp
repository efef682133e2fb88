/*
 * Writes the home snapshot to JSON and reads it back level by level: snapshot, spotlight, rails,
 * items, card presentation. Optional values that are not set are left out or written as null, and
 * both read back as none. The checks made here report a fault through fail, and nothing here
 * catches it, so one bad item rejects the whole document; only the flags, the origin and the
 * genres are read leniently. Channel addresses lose their credentials on the way out, and
 * holdsSourceCredentials tells whether a snapshot in memory still carries some.
 */
#include "features/home/domain/home_snapshot.h"

#include "core/errors/format_exception.h"
#include "core/utils/credential_free_address.h"
#include "features/home/domain/json_value_text.h"

#include <QCborValue>
#include <QJsonArray>

namespace {

// Throws one exception type for each fault found here, so a caller can treat them alike. Being
// noreturn, it lets the checks below go on as if the value were good.
[[noreturn]] void fail(const QString &message)
{
    throw FormatException(message);
}

// QJsonObject::value gives undefined for a missing key, so a missing key and an explicit null are
// treated alike.
bool isAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// A missing value fails here too, since undefined is not an object; callers with an optional
// object test isAbsent first.
QJsonObject asMap(const QJsonValue &value)
{
    if (!value.isObject())
        fail(QStringLiteral("HomeSnapshot: expected an object, got ") + jsonValueText(value));
    return value.toObject();
}

// Accepts ISO text with or without milliseconds and brings it to UTC: a time written as
// 12:00:00+02:00 becomes 10:00 UTC. The label only serves the error message.
QDateTime requireDate(const QJsonValue &value, const QString &label)
{
    if (!value.isString())
        fail(QStringLiteral("HomeSnapshot: ") + label + QStringLiteral(" is not a string"));
    const QString text = value.toString();
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        fail(QStringLiteral("HomeSnapshot: ") + label + QStringLiteral(" is not a date (") + text + u')');
    return parsed.toUTC();
}

// Converted to UTC before writing, so the text carries its zone and means the same moment when it
// is read under another time zone.
QString writtenDate(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// A present value of the wrong type fails as any other fault of the document.
std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isString())
        fail(QStringLiteral("HomeSnapshot: ") + key + QStringLiteral(" is not a string"));
    return value.toString();
}

std::optional<double> optionalNumber(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        fail(QStringLiteral("HomeSnapshot: ") + key + QStringLiteral(" is not a number"));
    return value.toDouble();
}

std::optional<qint64> optionalInteger(const QJsonObject &json, const QString &key)
{
    const std::optional<double> number = optionalNumber(json, key);
    if (!number)
        return std::nullopt;
    // The cast drops the fraction, so the round trip shows whether there was one: 12.5 becomes 12
    // and differs, which fails, while 12.0 passes as 12.
    if (*number != static_cast<double>(static_cast<qint64>(*number)))
        fail(QStringLiteral("HomeSnapshot: ") + key + QStringLiteral(" is not an integer"));
    return static_cast<qint64>(*number);
}

// The raw value of a key or kind, which must be a text when present.
std::optional<QString> wireText(const QJsonValue &value, const QString &key)
{
    // Absence is not a fault at this point: the caller gets none, finds no matching member and
    // then fails with its own message.
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isString())
        fail(QStringLiteral("HomeSnapshot: ") + key + QStringLiteral(" is not a string"));
    return value.toString();
}

// Leaves the key out when there is no value. A text that is present but empty is still written, so
// the two stay distinct after reading.
void insertText(QJsonObject &json, const QString &key, const std::optional<QString> &value)
{
    if (value)
        json.insert(key, *value);
}

void insertNumber(QJsonObject &json, const QString &key, const std::optional<double> &value)
{
    if (value)
        json.insert(key, *value);
}

// Only a JSON true counts. A missing key, the number 1 or the text "true" all read as false and do
// not fail, unlike the optional fields above.
bool literalTrue(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    return value.isBool() && value.toBool();
}

// An address counts as holding credentials when stripping it would change it, so this test follows
// whatever CredentialFreeAddress removes. Empty addresses are answered without that call.
bool hasCredentials(const QString &address)
{
    return !address.isEmpty() && CredentialFreeAddress::of(address) != address;
}

} // namespace

// Takes the channel by value and changes the copy, so the caller's channel keeps the address it
// needs.
Channel withoutSourceCredentials(Channel channel)
{
    channel.streamUrl = CredentialFreeAddress::of(channel.streamUrl);
    // A null catchup source stays null and does not go through the address conversion.
    if (!channel.catchupSource.isNull())
        channel.catchupSource = CredentialFreeAddress::of(channel.catchupSource);
    return channel;
}

QJsonObject HomeCardPresentation::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("title"), title);
    insertText(json, QStringLiteral("subtitle"), subtitle);
    insertText(json, QStringLiteral("posterUrl"), posterUrl);
    insertText(json, QStringLiteral("immersiveUrl"), immersiveUrl);
    insertText(json, QStringLiteral("titleLogoUrl"), titleLogoUrl);
    // The flags are written only when true; fromJson reads a missing flag as false, so nothing is
    // lost.
    if (isWatched)
        json.insert(QStringLiteral("isWatched"), true);
    if (isFavorite)
        json.insert(QStringLiteral("isFavorite"), true);
    insertText(json, QStringLiteral("badge"), badge);
    return json;
}

// The title is the one required field, though it may be empty. The others may be missing, but a
// text field of the wrong type fails.
HomeCardPresentation HomeCardPresentation::fromJson(const QJsonObject &json)
{
    if (!json.value(QStringLiteral("title")).isString())
        fail(QStringLiteral("HomeCardPresentation: missing title"));
    HomeCardPresentation presentation;
    presentation.title = json.value(QStringLiteral("title")).toString();
    presentation.subtitle = optionalText(json, QStringLiteral("subtitle"));
    presentation.posterUrl = optionalText(json, QStringLiteral("posterUrl"));
    presentation.immersiveUrl = optionalText(json, QStringLiteral("immersiveUrl"));
    presentation.titleLogoUrl = optionalText(json, QStringLiteral("titleLogoUrl"));
    presentation.isWatched = literalTrue(json, QStringLiteral("isWatched"));
    presentation.isFavorite = literalTrue(json, QStringLiteral("isFavorite"));
    presentation.badge = optionalText(json, QStringLiteral("badge"));
    return presentation;
}

// The key, media type and title are always written; the rest only when set.
QJsonObject HomeSpotlightSnapshot::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("key"), key);
    json.insert(QStringLiteral("mediaType"), mediaType);
    if (localId)
        json.insert(QStringLiteral("localId"), *localId);
    json.insert(QStringLiteral("title"), title);
    insertText(json, QStringLiteral("titleLogoUrl"), titleLogoUrl);
    insertText(json, QStringLiteral("backdropUrl"), backdropUrl);
    insertText(json, QStringLiteral("overview"), overview);
    insertNumber(json, QStringLiteral("rating"), rating);
    // An empty list is left out, and a missing list reads back as empty.
    if (!genres.isEmpty())
        json.insert(QStringLiteral("genres"), QJsonArray::fromStringList(genres));
    insertText(json, QStringLiteral("releaseDate"), releaseDate);
    insertText(json, QStringLiteral("trailerKey"), trailerKey);
    return json;
}

HomeSpotlightSnapshot HomeSpotlightSnapshot::fromJson(const QJsonObject &json)
{
    if (!json.value(QStringLiteral("key")).isString() || !json.value(QStringLiteral("title")).isString())
        fail(QStringLiteral("HomeSpotlightSnapshot: missing key or title"));
    HomeSpotlightSnapshot spotlight;
    spotlight.key = json.value(QStringLiteral("key")).toString();
    // Without a media type the spotlight counts as a film. The default covers only a missing or
    // null value; a number here still fails.
    spotlight.mediaType = optionalText(json, QStringLiteral("mediaType")).value_or(QStringLiteral("MOVIE"));
    spotlight.localId = optionalInteger(json, QStringLiteral("localId"));
    spotlight.title = json.value(QStringLiteral("title")).toString();
    spotlight.titleLogoUrl = optionalText(json, QStringLiteral("titleLogoUrl"));
    spotlight.backdropUrl = optionalText(json, QStringLiteral("backdropUrl"));
    spotlight.overview = optionalText(json, QStringLiteral("overview"));
    spotlight.rating = optionalNumber(json, QStringLiteral("rating"));
    const QJsonValue genres = json.value(QStringLiteral("genres"));
    // Anything other than an array is ignored and leaves the genres empty, so a faulty list does
    // not cost the whole snapshot.
    if (genres.isArray()) {
        for (const QJsonValue &genre : genres.toArray()) {
            // Entries that are not strings are taken by their text form, and those whose text is
            // empty are dropped.
            const QString text = jsonValueText(genre);
            if (!text.isEmpty())
                spotlight.genres.append(text);
        }
    }
    spotlight.releaseDate = optionalText(json, QStringLiteral("releaseDate"));
    spotlight.trailerKey = optionalText(json, QStringLiteral("trailerKey"));
    return spotlight;
}

// Each payload that is set is written, whatever the kind says; the kind decides only which one
// must be there on reading.
QJsonObject HomeRailItemSnapshot::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("kind"), wireName(kind));
    // The credentials are removed here, at the moment of writing, so the item in memory still has
    // its full addresses.
    if (channel)
        json.insert(QStringLiteral("channel"), withoutSourceCredentials(*channel).toJson());
    if (series)
        json.insert(QStringLiteral("series"), series->toJson());
    insertNumber(json, QStringLiteral("progress"), progress);
    if (lastPlayedAt)
        json.insert(QStringLiteral("lastPlayedAt"), writtenDate(*lastPlayedAt));
    json.insert(QStringLiteral("presentation"), presentation.toJson());
    return json;
}

// Reads the kind first, then the payloads, and only then checks that they fit together.
HomeRailItemSnapshot HomeRailItemSnapshot::fromJson(const QJsonObject &json)
{
    const QJsonValue rawKind = json.value(QStringLiteral("kind"));
    const std::optional<HomeItemKind> kind = homeItemKindFromWireName(wireText(rawKind, QStringLiteral("kind")));
    if (!kind)
        fail(QStringLiteral("HomeRailItemSnapshot: unknown kind ") + jsonValueText(rawKind));
    HomeRailItemSnapshot item;
    item.kind = *kind;
    if (const QJsonValue value = json.value(QStringLiteral("channel")); !isAbsent(value))
        item.channel = Channel::fromJson(asMap(value));
    if (const QJsonValue value = json.value(QStringLiteral("series")); !isAbsent(value))
        item.series = seriesDataFromJson(asMap(value));
    // The payload named by the kind is required, the other is optional: a series item with a
    // channel as well is accepted, but one with only a channel fails. Code that reads an item can
    // therefore rely on the payload of its kind.
    if (item.kind == HomeItemKind::channel && !item.channel)
        fail(QStringLiteral("HomeRailItemSnapshot: channel payload missing"));
    if (item.kind == HomeItemKind::series && !item.series)
        fail(QStringLiteral("HomeRailItemSnapshot: series payload missing"));
    item.progress = optionalNumber(json, QStringLiteral("progress"));
    if (const QJsonValue value = json.value(QStringLiteral("lastPlayedAt")); !isAbsent(value))
        item.lastPlayedAt = requireDate(value, QStringLiteral("item.lastPlayedAt"));
    // The presentation is required: when it is missing, asMap gets an undefined value and fails.
    item.presentation = HomeCardPresentation::fromJson(asMap(json.value(QStringLiteral("presentation"))));
    return item;
}

// The items array keeps the order of the cards and is written even when empty, because fromJson
// demands a list.
QJsonObject HomeRailSnapshot::toJson() const
{
    QJsonArray itemArray;
    for (const HomeRailItemSnapshot &item : items)
        itemArray.append(item.toJson());
    QJsonObject json;
    json.insert(QStringLiteral("key"), wireName(key));
    json.insert(QStringLiteral("origin"), wireName(origin));
    json.insert(QStringLiteral("capturedAt"), writtenDate(capturedAt));
    json.insert(QStringLiteral("items"), itemArray);
    return json;
}

// A missing key and an unknown one fail alike, since a rail without a known key could not be
// assigned to any place on the home.
HomeRailSnapshot HomeRailSnapshot::fromJson(const QJsonObject &json)
{
    const QJsonValue rawKey = json.value(QStringLiteral("key"));
    const std::optional<HomeRailKey> key = homeRailKeyFromWireName(wireText(rawKey, QStringLiteral("key")));
    if (!key)
        fail(QStringLiteral("HomeRailSnapshot: unknown key ") + jsonValueText(rawKey));
    const QJsonValue items = json.value(QStringLiteral("items"));
    if (!items.isArray())
        fail(QStringLiteral("HomeRailSnapshot: items is not a list"));
    HomeRailSnapshot rail;
    rail.key = *key;
    const QJsonValue origin = json.value(QStringLiteral("origin"));
    // An origin that is not a string is passed on as none and becomes skipped, so a faulty origin
    // does not reject the rail.
    rail.origin = homeRailOriginFromWireName(origin.isString() ? std::optional(origin.toString()) : std::nullopt);
    rail.capturedAt = requireDate(json.value(QStringLiteral("capturedAt")), QStringLiteral("rail.capturedAt"));
    // An entry that is not an object fails the rail; items are not skipped one by one.
    for (const QJsonValue &item : items.toArray())
        rail.items.append(HomeRailItemSnapshot::fromJson(asMap(item)));
    return rail;
}

QJsonObject HomeSnapshot::toJson() const
{
    QJsonArray railArray;
    for (const HomeRailSnapshot &rail : rails)
        railArray.append(rail.toJson());
    QJsonObject json;
    json.insert(QStringLiteral("snapshotVersion"), snapshotVersion);
    json.insert(QStringLiteral("capturedAt"), writtenDate(capturedAt));
    // The spotlight key is always present, with null standing for no spotlight; fromJson reads
    // that null as none.
    json.insert(QStringLiteral("spotlight"), spotlight ? QJsonValue(spotlight->toJson()) : QJsonValue(QJsonValue::Null));
    json.insert(QStringLiteral("rails"), railArray);
    return json;
}

// The version is checked before anything else, so a document with another version is refused for
// that reason and its differing layout is never read.
HomeSnapshot HomeSnapshot::fromJson(const QJsonObject &json)
{
    const QJsonValue version = json.value(QStringLiteral("snapshotVersion"));
    // The parser keeps a number written without a fraction as an integer: 1.0 is not a version.
    const QCborValue versionNumber = QCborValue::fromJsonValue(version);
    if (!versionNumber.isInteger())
        fail(QStringLiteral("HomeSnapshot: missing snapshotVersion"));
    if (versionNumber.toInteger() != kVersion)
        fail(QStringLiteral("HomeSnapshot: unsupported version ") + QString::number(versionNumber.toInteger()));
    const QJsonValue rails = json.value(QStringLiteral("rails"));
    if (!rails.isArray())
        fail(QStringLiteral("HomeSnapshot: rails is not a list"));
    HomeSnapshot snapshot;
    snapshot.capturedAt = requireDate(json.value(QStringLiteral("capturedAt")), QStringLiteral("capturedAt"));
    if (const QJsonValue value = json.value(QStringLiteral("spotlight")); !isAbsent(value))
        snapshot.spotlight = HomeSpotlightSnapshot::fromJson(asMap(value));
    // Rails are taken in document order. Neither a missing rail nor a repeated key is a fault at
    // this level.
    for (const QJsonValue &rail : rails.toArray())
        snapshot.rails.append(HomeRailSnapshot::fromJson(asMap(rail)));
    return snapshot;
}

// Returns a copy of the first rail with this key, so a later duplicate is not seen and changes to
// the result do not reach the snapshot.
std::optional<HomeRailSnapshot> HomeSnapshot::railFor(HomeRailKey key) const
{
    for (const HomeRailSnapshot &rail : rails)
        if (rail.key == key)
            return rail;
    return std::nullopt;
}

// Needs both a spotlight and at least one rail with items: a spotlight above seven empty rails is
// not enough, nor are full rails without a spotlight.
bool HomeSnapshot::isRenderable() const
{
    if (!spotlight)
        return false;
    for (const HomeRailSnapshot &rail : rails)
        if (!rail.items.isEmpty())
            return true;
    return false;
}

// Stops at the first channel whose stream or catchup address would change when stripped. Since
// toJson strips both, this concerns snapshots built in memory or read from a document that still
// had such addresses.
bool HomeSnapshot::holdsSourceCredentials() const
{
    for (const HomeRailSnapshot &rail : rails)
        for (const HomeRailItemSnapshot &item : rail.items)
            if (item.channel && (hasCredentials(item.channel->streamUrl) || hasCredentials(item.channel->catchupSource)))
                return true;
    return false;
}
