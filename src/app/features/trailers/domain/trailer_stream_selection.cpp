/*
 * Chooses a trailer's addresses by filtering streams on format, height and frame rate, narrowing
 * them to one height, then picking by bitrate. Height and format limits are strict for pictures,
 * while bitrate caps are only preferences. selectBestTrailerStream combines the separate picks for
 * main picture, audio, light picture and muxed stream, falling back to the muxed stream when the
 * main picture or its audio is missing.
 */
#include "features/trailers/domain/trailer_stream_selection.h"

#include <algorithm>

namespace TrailerStreamSelection {
namespace {

using Streams = QList<TrailerManifestStream>;

// Within the cap the highest bitrate wins; with nothing within it, the lowest. A larger picture breaks
// a tie of bitrates; otherwise the earlier stream stays.
std::optional<TrailerManifestStream> pickWithinBitrateCap(const Streams &streams, qint64 cap)
{
    if (streams.isEmpty())
        return std::nullopt;
    Streams candidates;
    for (const TrailerManifestStream &stream : streams)
        if (stream.bitrate <= cap)
            candidates.append(stream);
    // With a cap of 3,500,000, bitrates of 2, 3 and 5 million give 3 million. With only 5 and 8
    // million, nothing fits and 5 million is taken.
    const bool withinCap = !candidates.isEmpty();
    if (!withinCap)
        candidates = streams;
    TrailerManifestStream chosen = candidates.first();
    for (qsizetype i = 1; i < candidates.size(); ++i) {
        const TrailerManifestStream &candidate = candidates[i];
        const bool better = withinCap ? candidate.bitrate > chosen.bitrate : candidate.bitrate < chosen.bitrate;
        if (better || (candidate.bitrate == chosen.bitrate && candidate.area() > chosen.area()))
            chosen = candidate;
    }
    return chosen;
}

Streams eligiblePictures(const Streams &streams, int maxHeight)
{
    Streams eligible;
    // A stream without a stated height or frame rate carries 0 and passes both limits; the MP4 and
    // H.264 check still applies.
    for (const TrailerManifestStream &stream : streams)
        if (stream.height <= maxHeight && stream.frameRate <= kMaxFrameRate && isAvcMp4(stream))
            eligible.append(stream);
    return eligible;
}

Streams ofHeight(const Streams &streams, int height)
{
    Streams matching;
    for (const TrailerManifestStream &stream : streams)
        if (stream.height == height)
            matching.append(stream);
    return matching;
}

int greatestHeight(const Streams &streams)
{
    int greatest = 0;
    for (const TrailerManifestStream &stream : streams)
        greatest = std::max(greatest, stream.height);
    return greatest;
}

std::optional<TrailerManifestStream> selectVideoOnly(const Streams &videoOnly, qint64 cap, int height)
{
    // Here the height is a hard ceiling: a 1440-line stream is never used for a 1080 request, even
    // when it is the only one.
    const Streams eligible = eligiblePictures(videoOnly, height);
    if (eligible.isEmpty())
        return std::nullopt;
    // The exact height is tried first, then the tallest below it. Asked for 1080 with 480 and 720
    // on offer, it takes 720. Height outranks bitrate, since the cap is applied only within the
    // chosen height.
    Streams preferred = ofHeight(eligible, height);
    if (preferred.isEmpty())
        preferred = ofHeight(eligible, greatestHeight(eligible));
    return pickWithinBitrateCap(preferred, cap);
}

bool isAacMp4(const TrailerManifestStream &stream)
{
    const QString codec = stream.audioCodec.toLower();
    return stream.container.toLower() == QLatin1String("mp4") && (codec.contains(QLatin1String("aac")) || codec.contains(QLatin1String("mp4a")));
}

// Between equal bitrates the later stream wins.
std::optional<TrailerManifestStream> selectAudio(const Streams &audioOnly)
{
    if (audioOnly.isEmpty())
        return std::nullopt;
    Streams pool;
    for (const TrailerManifestStream &stream : audioOnly)
        if (isAacMp4(stream))
            pool.append(stream);
    // AAC in MP4 is a preference: with none on offer, every audio stream competes.
    if (pool.isEmpty())
        pool = audioOnly;
    Streams capped;
    for (const TrailerManifestStream &stream : pool)
        if (stream.bitrate <= kAudioBitrateCap)
            capped.append(stream);
    const bool withinCap = !capped.isEmpty();
    const Streams &from = withinCap ? capped : pool;
    TrailerManifestStream chosen = from.first();
    // The comparison flips with the cap. From 96,000, 128,000 and 192,000 it takes 128,000; from
    // 192,000 and 256,000 alone it takes 192,000. Equality is included, which lets a later stream
    // replace an equal one.
    for (const TrailerManifestStream &stream : from)
        if (withinCap ? stream.bitrate >= chosen.bitrate : stream.bitrate <= chosen.bitrate)
            chosen = stream;
    return chosen;
}

} // namespace

TrailerStream muxedOnly(const TrailerManifestStream &muxed)
{
    return TrailerStream{muxed.url, std::nullopt, std::nullopt, true, std::nullopt};
}

bool isAvcMp4(const TrailerManifestStream &stream)
{
    const QString codec = stream.videoCodec.toLower();
    return stream.container.toLower() == QLatin1String("mp4")
        && (codec.startsWith(QLatin1String("avc")) || codec.startsWith(QLatin1String("h264")) || codec.contains(QLatin1String("avc1")));
}

std::optional<TrailerManifestStream> selectMuxed(const TrailerStreamManifest &manifest)
{
    const Streams eligible = eligiblePictures(manifest.muxed, kMuxedMaxHeight);
    if (eligible.isEmpty())
        return std::nullopt;
    return pickWithinBitrateCap(ofHeight(eligible, greatestHeight(eligible)), kMuxedBitrateCap);
}

} // namespace TrailerStreamSelection

std::optional<TrailerStream> selectBestTrailerStream(const TrailerStreamManifest &manifest)
{
    using namespace TrailerStreamSelection;
    const std::optional<TrailerManifestStream> muxed = selectMuxed(manifest);
    const std::optional<TrailerManifestStream> main = selectVideoOnly(manifest.videoOnly, kMainBitrateCap, kMainMaxHeight);
    // Without a main picture, separate audio is of no use, so the muxed stream is the only
    // candidate left.
    if (!main)
        return muxed ? std::optional(muxedOnly(*muxed)) : std::nullopt;
    const std::optional<TrailerManifestStream> audio = selectAudio(manifest.audioOnly);
    // A muxed stream with sound is preferred to a sharper picture that would be silent.
    if (!audio && muxed)
        return muxedOnly(*muxed);
    const std::optional<TrailerManifestStream> light = selectVideoOnly(manifest.videoOnly, kLightBitrateCap, kLightMaxHeight);

    TrailerStream stream;
    stream.videoUrl = main->url;
    stream.audioUrl = audio ? std::optional(audio->url) : std::nullopt;
    // The light picture must be strictly taller than the muxed one to be used. Light 720 against
    // muxed 360 uses light with separate audio; 720 against 720 uses muxed, which needs no second
    // address.
    if (!muxed || (light && light->height > muxed->height)) {
        // Audio can be absent here only when there is no muxed stream either, so the trailer then
        // plays silently.
        stream.hasAudio = audio.has_value();
        // Both picks may land on the same stream, and then no alternative is recorded.
        if (light && light->url != main->url) {
            stream.lightVideoUrl = light->url;
            stream.lightAudioUrl = stream.audioUrl;
        }
        return stream;
    }
    // Reaching this point means both muxed and separate audio exist.
    stream.hasAudio = true;
    stream.lightVideoUrl = muxed->url;
    return stream;
}
