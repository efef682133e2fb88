/*
 * Turns raw stream properties into display texts, and a picture size into a quality tier with its
 * colour. Codecs, channels and frame rate pass one shared gate that answers "N/A" for blank input;
 * codecs then go through a table of known names. Picture sizes are judged by their numbers
 * instead. Only constant tables outlive a call, so the order of calls does not matter.
 */
#include "features/player/domain/tracks/stream_info_format.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kNotAvailable = QStringLiteral("N/A");

// A filled result means there is nothing to format and is itself the text to show; nullopt lets
// the caller go on. Text that already reads "N/A" counts as missing, so it does not become "N/A
// fps".
std::optional<QString> blankOrMissing(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == kNotAvailable)
        return kNotAvailable;
    return std::nullopt;
}

// The keys of `names` must be lower case, because the codec is lowered before the search. A codec
// without an entry is shown in capitals: "theora" gives "THEORA".
QString lookup(const QString &codec, const QHash<QString, QString> &names)
{
    if (const std::optional<QString> missing = blankOrMissing(codec))
        return *missing;
    const QString trimmed = codec.trimmed();
    return names.value(trimmed.toLower(), trimmed.toUpper());
}

} // namespace

QString StreamInfoFormat::formatResolution(int width, int height)
{
    // One unknown side is enough to make the size unknown, as in 1920 by 0.
    if (width < 1 || height < 1)
        return kNotAvailable;
    return QStringLiteral("%1 × %2").arg(width).arg(height);
}

QString StreamInfoFormat::formatVideoCodec(const QString &codec)
{
    static const QHash<QString, QString> kNames{
        {QStringLiteral("h264"), QStringLiteral("H.264 (AVC)")},      {QStringLiteral("avc"), QStringLiteral("H.264 (AVC)")},
        {QStringLiteral("avc1"), QStringLiteral("H.264 (AVC)")},      {QStringLiteral("hevc"), QStringLiteral("HEVC (H.265)")},
        {QStringLiteral("h265"), QStringLiteral("HEVC (H.265)")},     {QStringLiteral("hev1"), QStringLiteral("HEVC (H.265)")},
        {QStringLiteral("hvc1"), QStringLiteral("HEVC (H.265)")},     {QStringLiteral("av1"), QStringLiteral("AV1")},
        {QStringLiteral("av01"), QStringLiteral("AV1")},              {QStringLiteral("vp9"), QStringLiteral("VP9")},
        {QStringLiteral("vp8"), QStringLiteral("VP8")},               {QStringLiteral("mpeg2video"), QStringLiteral("MPEG-2")},
        {QStringLiteral("mp2v"), QStringLiteral("MPEG-2")},           {QStringLiteral("mpeg4"), QStringLiteral("MPEG-4")},
        {QStringLiteral("mp4v"), QStringLiteral("MPEG-4")},           {QStringLiteral("vc1"), QStringLiteral("VC-1")},
        {QStringLiteral("prores"), QStringLiteral("Apple ProRes")}};
    return lookup(codec, kNames);
}

QString StreamInfoFormat::formatAudioCodec(const QString &codec)
{
    // PCM names carry a sample format, as in "pcm_s16le", so they are matched by prefix. The table
    // below finds whole names only and would let this one through as "PCM_S16LE".
    if (!blankOrMissing(codec) && codec.trimmed().toLower().startsWith(QLatin1String("pcm")))
        return QStringLiteral("PCM");
    static const QHash<QString, QString> kNames{
        {QStringLiteral("aac"), QStringLiteral("AAC")},
        {QStringLiteral("mp4a"), QStringLiteral("AAC")},
        {QStringLiteral("ac3"), QStringLiteral("Dolby Digital (AC-3)")},
        {QStringLiteral("ac-3"), QStringLiteral("Dolby Digital (AC-3)")},
        {QStringLiteral("eac3"), QStringLiteral("Dolby Digital Plus (E-AC-3)")},
        {QStringLiteral("eac-3"), QStringLiteral("Dolby Digital Plus (E-AC-3)")},
        {QStringLiteral("ec-3"), QStringLiteral("Dolby Digital Plus (E-AC-3)")},
        {QStringLiteral("dts"), QStringLiteral("DTS")},
        {QStringLiteral("dtshd"), QStringLiteral("DTS-HD")},
        {QStringLiteral("dts-hd"), QStringLiteral("DTS-HD")},
        {QStringLiteral("truehd"), QStringLiteral("Dolby TrueHD")},
        {QStringLiteral("mp3"), QStringLiteral("MP3")},
        {QStringLiteral("mp2"), QStringLiteral("MP2")},
        {QStringLiteral("opus"), QStringLiteral("Opus")},
        {QStringLiteral("vorbis"), QStringLiteral("Vorbis")},
        {QStringLiteral("flac"), QStringLiteral("FLAC")}};
    return lookup(codec, kNames);
}

QString StreamInfoFormat::formatAudioChannels(const QString &channels, const QString &stereoLabel)
{
    if (const std::optional<QString> missing = blankOrMissing(channels))
        return *missing;
    const QString trimmed = channels.trimmed();
    const QString lower = trimmed.toLower();
    if (lower == QLatin1String("1") || lower == QLatin1String("mono"))
        return QStringLiteral("Mono (1.0)");
    if (lower == QLatin1String("2") || lower == QLatin1String("stereo"))
        return stereoLabel;
    // Plain counts must match exactly, while layouts match by substring, so "5.1(side)" also gives
    // "5.1 Surround". What no test covers, such as "quad", is returned trimmed.
    if (lower == QLatin1String("6") || lower.contains(QLatin1String("5.1")))
        return QStringLiteral("5.1 Surround");
    if (lower == QLatin1String("8") || lower.contains(QLatin1String("7.1")))
        return QStringLiteral("7.1 Surround");
    return trimmed;
}

QString StreamInfoFormat::formatFps(const QString &fps)
{
    if (const std::optional<QString> missing = blankOrMissing(fps))
        return *missing;
    const QString trimmed = fps.trimmed();
    // A text that already carries the unit is kept: "25" and "25 fps" both give "25 fps".
    return trimmed.endsWith(QLatin1String("fps")) ? trimmed : trimmed + QStringLiteral(" fps");
}

std::optional<QString> StreamInfoFormat::resolutionTier(int width, int height)
{
    if (width < 1 || height < 1)
        return std::nullopt;
    // Ordering the sides ranks a portrait picture like a landscape one. Either side can reach a
    // tier: 1920 × 800 is FHD by its larger side, 1440 × 1080 by its smaller. The tests must run
    // from the highest tier down, since a 4K picture also passes the FHD and HD limits.
    const int larger = std::max(width, height);
    const int smaller = std::min(width, height);
    if (larger >= 7680 || smaller >= 4320)
        return QStringLiteral("8K");
    if (larger >= 3840 || smaller >= 2160)
        return QStringLiteral("4K");
    if (larger >= 1920 || smaller >= 1080)
        return QStringLiteral("FHD");
    if (larger >= 1280 || smaller >= 720)
        return QStringLiteral("HD");
    return QStringLiteral("SD");
}

QColor StreamInfoFormat::tierColor(const QString &tier)
{
    if (tier == QLatin1String("8K") || tier == QLatin1String("FHD"))
        return QColor(0x7E, 0xA6, 0xD8);
    if (tier == QLatin1String("4K"))
        return QColor(0xFF, 0xC1, 0x07);
    if (tier == QLatin1String("HD"))
        return QColor(0xAA, 0xB2, 0xBC);
    // Reached by "SD" and by text that is no known tier.
    return QColor(0x7A, 0x82, 0x8D);
}
