/*
 * Turns the stored cast text into entries in stored order, being strict about the outer list and
 * lenient about what stands in it.
 */
#include "features/movies/domain/movie_cast.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QList<MovieCastEntry> decodeMovieCast(const QString &stored, const QString &logTag)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(trimmed.toUtf8(), &error);
    // A well-formed object parses without error and is still refused, so the reason has to be
    // worded here.
    if (error.error != QJsonParseError::NoError || !json.isArray()) {
        const QString reason = error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not a list");
        qDebug().noquote() << QStringLiteral("[%1] Failed to decode cast JSON: %2").arg(logTag, reason);
        return {};
    }
    QList<MovieCastEntry> entries;
    for (const QJsonValue &value : json.array()) {
        // An element that is no object reads as an empty one, so [5] gives one entry with a blank
        // name and character. A photo path that is blank or no string becomes "none", which spares
        // views a check for empty text.
        const QJsonObject person = value.toObject();
        const QJsonValue photo = person.value(QStringLiteral("profilePath"));
        entries << MovieCastEntry{.name = person.value(QStringLiteral("name")).toString(),
                                  .character = person.value(QStringLiteral("character")).toString(),
                                  .profilePath = photo.isString() && !photo.toString().trimmed().isEmpty()
                                                     ? std::optional<QString>(photo.toString().trimmed())
                                                     : std::nullopt};
    }
    return entries;
}
