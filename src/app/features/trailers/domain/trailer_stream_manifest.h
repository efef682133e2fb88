#pragma once

// The streams a trailer host offers for one video, as its manifest lists them (in the manifest's order):
// muxed streams (picture and sound), video-only streams and audio-only streams.
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct TrailerManifestStream {
    QString url;
    QString container;
    // Bits per second.
    qint64 bitrate = 0;
    // Muxed and video-only streams.
    QString videoCodec;
    int width = 0;
    int height = 0;
    int frameRate = 0;
    // Audio-only streams.
    QString audioCodec;

    qint64 area() const { return qint64(width) * height; }
    bool operator==(const TrailerManifestStream &) const = default;
};

struct TrailerStreamManifest {
    QList<TrailerManifestStream> muxed;
    QList<TrailerManifestStream> videoOnly;
    QList<TrailerManifestStream> audioOnly;

    // Streams without a URL are left out; none when the document is not a manifest.
    static std::optional<TrailerStreamManifest> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};
