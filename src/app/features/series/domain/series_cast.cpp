/*
 * Brings two sources of cast data, stored JSON text and catalogue people, to the same
 * SeriesCastMember list, which seriesCastRecords then turns into maps. Both readers build photo
 * addresses on tmdbPhotoBase, but only the one for catalogue people lets a full address through
 * unchanged.
 */
#include "features/series/domain/series_cast.h"

#include "core/config/api_config.h"
#include "core/services/diagnostics_logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace {

QString tmdbPhotoBase()
{
    // No slash follows the size, so the image path has to bring its own: "/abc.jpg" ends up as
    // ".../w185/abc.jpg".
    return ApiConfig::tmdbImageBaseUrl() + QStringLiteral("/w185");
}

} // namespace

QList<SeriesCastMember> decodeSeriesCast(const std::optional<QString> &castJson)
{
    // Having no cast stored is an ordinary case, so it returns before the parser could report it
    // as an error in the log.
    if (!castJson || castJson->trimmed().isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(castJson->toUtf8(), &error);
    // Valid JSON can still be the wrong shape, such as a single object; the parser then has no
    // error to quote, hence the separate reason.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        const QString reason = error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not a list");
        DiagnosticsLogger::developerLog(QStringLiteral("SeriesCast"), QStringLiteral("[SeriesCast] Failed to decode cast JSON: ") + reason);
        return {};
    }
    const QString photoBase = tmdbPhotoBase();
    QList<SeriesCastMember> cast;
    for (const QJsonValue &value : document.array()) {
        // An element that is not an object reads as an empty one and still adds a member, with all
        // three texts empty.
        const QJsonObject entry = value.toObject();
        const QString path = entry.value(QStringLiteral("profilePath")).toString();
        cast.append({entry.value(QStringLiteral("name")).toString(), entry.value(QStringLiteral("character")).toString(),
                     path.isEmpty() ? QString() : photoBase + path});
    }
    return cast;
}

QList<SeriesCastMember> seriesCastOf(const QList<CatalogV2CastMember> &people)
{
    QList<SeriesCastMember> cast;
    for (const CatalogV2CastMember &person : people) {
        const QString photo = person.profilePath.value_or(QString()).trimmed();
        cast.append({person.name, person.character.value_or(QString()),
                     photo.isEmpty() || photo.startsWith(QLatin1String("http")) ? photo : tmdbPhotoBase() + photo});
    }
    return cast;
}

QVariantList seriesCastRecords(const QList<SeriesCastMember> &cast)
{
    QVariantList records;
    for (const SeriesCastMember &member : cast)
        records.append(QVariantMap{{QStringLiteral("name"), member.name},
                                   {QStringLiteral("character"), member.character},
                                   {QStringLiteral("photoUrl"), member.photoUrl}});
    return records;
}
