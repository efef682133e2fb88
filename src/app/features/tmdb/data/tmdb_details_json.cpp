/*
 * Picks single facts out of a parsed TMDB answer and gives each the form a row keeps: plain text,
 * a number, a local date-time or compact JSON text. The functions share no state. They lean on
 * Qt's JSON access, where a missing key or a value of the wrong type reads as an empty object,
 * array or string, so nested lookups need no checks between steps. Lists pass through listAt and
 * compact, single texts through text. hasRichCastProfiles works the other way round and judges the
 * stored form that cast writes.
 */
#include "features/tmdb/data/tmdb_details_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace {

constexpr int kMaxCast = 10;
constexpr int kMaxProviders = 5;

QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QJsonArray listAt(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toArray();
}

// The first video that passes every filter decides the result: if its key is not a string the
// answer is none, and later videos are not tried. A null `language` switches the language filter
// off.
std::optional<QString> youTubeKey(const QJsonArray &videos, const char *type, const char *language = nullptr)
{
    for (const QJsonValue &value : videos) {
        if (!value.isObject())
            continue;
        const QJsonObject video = value.toObject();
        if (video.value(QStringLiteral("type")).toString() != QLatin1String(type)
            || video.value(QStringLiteral("site")).toString() != QLatin1String("YouTube"))
            continue;
        if (language && video.value(QStringLiteral("iso_639_1")).toString() != QLatin1String(language))
            continue;
        const QJsonValue key = video.value(QStringLiteral("key"));
        return key.isString() ? std::optional<QString>(key.toString()) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

namespace TmdbDetailsJson {

std::optional<QString> text(const QJsonObject &details, const char *key)
{
    const QJsonValue value = details.value(QLatin1String(key));
    // A number or JSON null counts as absent, just like a blank text.
    if (!value.isString() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    return value.toString().trimmed();
}

std::optional<QString> textOr(const QJsonObject &details, const char *key, const char *fallbackKey)
{
    std::optional<QString> found = text(details, key);
    return found ? found : text(details, fallbackKey);
}

std::optional<double> vote(const QJsonObject &details)
{
    const QJsonValue vote = details.value(QStringLiteral("vote_average"));
    // A vote of 0 comes back as 0, not as none, so callers that treat 0 as unrated must test for
    // it themselves.
    return vote.isDouble() ? std::optional<double>(vote.toDouble()) : std::nullopt;
}

QDateTime dateOf(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
    // "2024-03-15" becomes the first moment of that day in local time, which is later than 00:00
    // where a clock change skips midnight.
    return date.isValid() ? date.startOfDay() : QDateTime();
}

std::optional<QString> genres(const QJsonObject &details)
{
    QJsonArray names;
    for (const QJsonValue &genre : listAt(details, "genres")) {
        const QString name = genre.toObject().value(QStringLiteral("name")).toString();
        if (!name.isEmpty())
            names.append(name);
    }
    return names.isEmpty() ? std::nullopt : std::optional<QString>(compact(names));
}

std::optional<QString> director(const QJsonObject &details)
{
    // The search ends at the first "Director", even when that entry has no usable name.
    for (const QJsonValue &member : listAt(details.value(QStringLiteral("credits")).toObject(), "crew")) {
        const QJsonObject crew = member.toObject();
        if (crew.value(QStringLiteral("job")).toString() == QLatin1String("Director"))
            return text(crew, "name");
    }
    return std::nullopt;
}

std::optional<QString> cast(const QJsonObject &details)
{
    QJsonArray entries;
    for (const QJsonValue &member : listAt(details.value(QStringLiteral("credits")).toObject(), "cast")) {
        if (entries.size() == kMaxCast)
            break;
        const QJsonObject actor = member.toObject();
        const QJsonValue photo = actor.value(QStringLiteral("profile_path"));
        // An undefined value put into a QJsonObject leaves its key out, so a missing photo is
        // turned into JSON null to keep "profilePath" in each entry. A missing name or character
        // simply drops its key.
        entries.append(QJsonObject{{QStringLiteral("name"), actor.value(QStringLiteral("name"))},
                                   {QStringLiteral("character"), actor.value(QStringLiteral("character"))},
                                   {QStringLiteral("profilePath"), photo.isUndefined() ? QJsonValue() : photo}});
    }
    return entries.isEmpty() ? std::nullopt : std::optional<QString>(compact(entries));
}

std::optional<QString> watchProviders(const QJsonObject &details)
{
    const QJsonObject france = details.value(QStringLiteral("watch/providers"))
                                   .toObject()
                                   .value(QStringLiteral("results"))
                                   .toObject()
                                   .value(QStringLiteral("FR"))
                                   .toObject();
    QJsonArray names;
    for (const QJsonValue &provider : listAt(france, "flatrate")) {
        const QString name = provider.toObject().value(QStringLiteral("provider_name")).toString();
        // The limit counts the names kept, not the providers read, so an unnamed provider does not
        // use up one of the 5 places.
        if (!name.isEmpty() && names.size() < kMaxProviders)
            names.append(name);
    }
    return names.isEmpty() ? std::nullopt : std::optional<QString>(compact(names));
}

std::optional<QString> creators(const QJsonObject &details)
{
    QStringList names;
    for (const QJsonValue &creator : listAt(details, "created_by")) {
        const QString name = creator.toObject().value(QStringLiteral("name")).toString();
        if (!name.isEmpty())
            names << name;
    }
    return names.isEmpty() ? std::nullopt : std::optional<QString>(names.join(QStringLiteral(", ")));
}

std::optional<QString> trailerKey(const QJsonObject &details)
{
    const QJsonArray videos = details.value(QStringLiteral("videos")).toObject().value(QStringLiteral("results")).toArray();
    // Three passes over the same list, so preference beats list order: a French trailer in last
    // place still wins over an earlier one in another language.
    if (std::optional<QString> french = youTubeKey(videos, "Trailer", "fr"))
        return french;
    if (std::optional<QString> trailer = youTubeKey(videos, "Trailer"))
        return trailer;
    return youTubeKey(videos, "Teaser");
}

bool hasRichCastProfiles(const std::optional<QString> &storedCast)
{
    if (!storedCast || storedCast->trimmed().isEmpty())
        return false;
    // Text that is not valid JSON parses to a null document, whose array is empty, so a damaged
    // cast counts as having no photos.
    const QJsonArray entries = QJsonDocument::fromJson(storedCast->trimmed().toUtf8()).array();
    for (const QJsonValue &entry : entries) {
        const QJsonObject actor = entry.toObject();
        QJsonValue photo = actor.value(QStringLiteral("profilePath"));
        // Both spellings of the key are accepted, but the second is read only when the first is
        // missing. An entry with "profilePath": null, as cast writes it for an actor without a
        // photo, does not fall through to it.
        if (photo.isUndefined())
            photo = actor.value(QStringLiteral("profile_path"));
        if (photo.isString() && !photo.toString().trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace TmdbDetailsJson
