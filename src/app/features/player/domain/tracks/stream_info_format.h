#pragma once

// The texts of the stream information dialog: picture size and its quality tier, codecs by their
// common names, the channel layout and the frame rate; a missing value reads "N/A".
#include <QColor>
#include <QString>

#include <optional>

class StreamInfoFormat {
public:
    StreamInfoFormat() = delete;

    static QString formatResolution(int width, int height);
    static QString formatVideoCodec(const QString &codec);
    static QString formatAudioCodec(const QString &codec);
    // `stereoLabel` is the language's "Stereo (2.0)".
    static QString formatAudioChannels(const QString &channels, const QString &stereoLabel);
    static QString formatFps(const QString &fps);
    // "8K", "4K", "FHD", "HD" or "SD" by the larger or the smaller side; none before the picture is known.
    static std::optional<QString> resolutionTier(int width, int height);
    static QColor tierColor(const QString &tier);
};
