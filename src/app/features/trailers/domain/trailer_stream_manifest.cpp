/*
 * Converts a stream manifest between JSON and its value type, with one helper pair for single
 * streams and another for lists. Reading is lenient below the top level: bad fields become
 * defaults and bad entries drop out, while order is kept. Writing produces the same layout that
 * fromJson reads.
 */
#include "features/trailers/domain/trailer_stream_manifest.h"

#include <QJsonArray>

namespace {

TrailerManifestStream streamFromJson(const QJsonObject &json)
{
    TrailerManifestStream stream;
    // A missing or mistyped field gives an empty string or 0 here, so one bad field does not
    // reject the stream.
    stream.url = json.value(QStringLiteral("url")).toString();
    stream.container = json.value(QStringLiteral("container")).toString();
    // JSON numbers pass through double, which holds whole numbers exactly up to 2^53.
    stream.bitrate = qint64(json.value(QStringLiteral("bitrate")).toDouble());
    stream.videoCodec = json.value(QStringLiteral("videoCodec")).toString();
    stream.width = json.value(QStringLiteral("width")).toInt();
    stream.height = json.value(QStringLiteral("height")).toInt();
    stream.frameRate = json.value(QStringLiteral("frameRate")).toInt();
    stream.audioCodec = json.value(QStringLiteral("audioCodec")).toString();
    return stream;
}

QJsonObject streamToJson(const TrailerManifestStream &stream)
{
    QJsonObject json{{QStringLiteral("url"), stream.url},
                     {QStringLiteral("container"), stream.container},
                     {QStringLiteral("bitrate"), double(stream.bitrate)}};
    // The video codec decides whether picture fields are written. Without one, width, height and
    // frame rate are omitted and read back as 0.
    if (!stream.videoCodec.isEmpty()) {
        json.insert(QStringLiteral("videoCodec"), stream.videoCodec);
        json.insert(QStringLiteral("width"), stream.width);
        json.insert(QStringLiteral("height"), stream.height);
        json.insert(QStringLiteral("frameRate"), stream.frameRate);
    }
    if (!stream.audioCodec.isEmpty())
        json.insert(QStringLiteral("audioCodec"), stream.audioCodec);
    return json;
}

QList<TrailerManifestStream> listFromJson(const QJsonValue &value)
{
    // A value that is not an array yields an empty list, and an entry that is not an object has no
    // URL, so it is skipped.
    QList<TrailerManifestStream> streams;
    for (const QJsonValue &entry : value.toArray()) {
        TrailerManifestStream stream = streamFromJson(entry.toObject());
        if (!stream.url.trimmed().isEmpty())
            streams.append(std::move(stream));
    }
    return streams;
}

QJsonArray listToJson(const QList<TrailerManifestStream> &streams)
{
    QJsonArray list;
    for (const TrailerManifestStream &stream : streams)
        list.append(streamToJson(stream));
    return list;
}

} // namespace

std::optional<TrailerStreamManifest> TrailerStreamManifest::fromJson(const QJsonObject &json)
{
    const QJsonValue streams = json.value(QStringLiteral("streams"));
    // Only a missing or non-object "streams" gives none. An empty object gives a manifest with
    // three empty lists.
    if (!streams.isObject())
        return std::nullopt;
    const QJsonObject lists = streams.toObject();
    TrailerStreamManifest manifest;
    manifest.muxed = listFromJson(lists.value(QStringLiteral("muxed")));
    manifest.videoOnly = listFromJson(lists.value(QStringLiteral("videoOnly")));
    manifest.audioOnly = listFromJson(lists.value(QStringLiteral("audioOnly")));
    return manifest;
}

QJsonObject TrailerStreamManifest::toJson() const
{
    // All three lists are written even when empty.
    return QJsonObject{{QStringLiteral("streams"), QJsonObject{{QStringLiteral("muxed"), listToJson(muxed)},
                                                               {QStringLiteral("videoOnly"), listToJson(videoOnly)},
                                                               {QStringLiteral("audioOnly"), listToJson(audioOnly)}}}};
}
