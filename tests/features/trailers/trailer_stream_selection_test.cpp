/*
 * Hand-built manifests go through selectBestTrailerStream and the picked stream is compared with
 * the expected one. picture() and sound() make entries whose defaults are AVC or AAC in MP4, so a
 * test overrides only the property it is about, and expected() builds the result to compare with.
 * The manifest's three lists are, in order, muxed, video-only and audio-only streams. Nothing is
 * fetched: the URLs are plain labels that tell which entry won.
 */
#include "features/trailers/domain/trailer_stream_selection.h"

#include <gtest/gtest.h>

namespace {

// The list an entry is put in makes it muxed or video-only; the entry itself says nothing of it,
// as audioCodec stays unset in both cases.
TrailerManifestStream picture(const char *url, int height, qint64 bitrate, const char *codec = "avc1.640028",
                              int frameRate = 30, const char *container = "mp4")
{
    TrailerManifestStream stream;
    stream.url = QString::fromLatin1(url);
    stream.container = QString::fromLatin1(container);
    stream.bitrate = bitrate;
    stream.videoCodec = QString::fromLatin1(codec);
    stream.height = height;
    // Multiplying before dividing keeps the integer result close to 16:9: 1080 gives 1920, and 480
    // gives 853 with the fraction cut off.
    stream.width = height * 16 / 9;
    stream.frameRate = frameRate;
    return stream;
}

TrailerManifestStream sound(const char *url, qint64 bitrate, const char *codec = "mp4a.40.2", const char *container = "mp4")
{
    TrailerManifestStream stream;
    stream.url = QString::fromLatin1(url);
    stream.container = QString::fromLatin1(container);
    stream.bitrate = bitrate;
    stream.audioCodec = QString::fromLatin1(codec);
    return stream;
}

std::optional<QString> text(const char *value)
{
    // A null pointer means "no such stream", which is not the same as a present but empty text.
    return value ? std::optional(QString::fromLatin1(value)) : std::nullopt;
}

TrailerStream expected(const char *video, const char *audio, bool hasAudio, const char *light = nullptr,
                       const char *lightAudio = nullptr)
{
    // The aggregate's order differs from the parameters' order: light video and its audio come
    // before the flag, the main audio last.
    return TrailerStream{QString::fromLatin1(video), text(light), text(lightAudio), hasAudio, text(audio)};
}

} // namespace

TEST(TrailerStreamSelection, PicksTheStreamsTheRulesAllow)
{
    const TrailerManifestStream v1080 = picture("v1080", 1080, 4'000'000);
    const TrailerManifestStream v720 = picture("v720", 720, 2'000'000);
    const TrailerManifestStream aac = sound("aac128", 128'000);
    // Height goes before bitrate: 864 lines at 2 Mbit/s beat 720 at 3. Among 1080 entries of 9, 12
    // and 7 Mbit/s, all above the cap, the 7 wins. A light video-only stream repeats the main
    // audio, while a muxed one in its place leaves the light audio absent.
    const struct {
        const char *name;
        TrailerStreamManifest manifest;
        std::optional<TrailerStream> stream;
    } cases[] = {
        {"only muxed: the tallest AVC/MP4 one",
         {{picture("m360", 360, 800'000), picture("m720", 720, 2'000'000), picture("m1080", 1080, 3'000'000)}, {}, {}},
         expected("m720", nullptr, true)},
        {"video-only, audio, light and a shorter muxed",
         {{picture("m360", 360, 800'000)}, {v1080, v720}, {aac}},
         expected("v1080", "aac128", true, "v720", "aac128")},
        {"a muxed as tall as the light video takes its place",
         {{picture("m720", 720, 2'500'000)}, {v1080, v720}, {aac}},
         expected("v1080", "aac128", true, "m720")},
        {"VP9 and AV1 video-only streams are no main video",
         {{picture("m480", 480, 1'000'000)}, {picture("vp9", 1080, 3'000'000, "vp9", 30, "webm"), picture("av1", 1080, 3'000'000, "av01.0.08M.08")}, {aac}},
         expected("m480", nullptr, true)},
        {"60 frames a second is too many, and nothing else is left",
         {{}, {picture("v60", 1080, 4'000'000, "avc1.64002a", 60)}, {aac}},
         std::nullopt},
        {"every 1080 candidate above the cap: the lowest bitrate",
         {{}, {picture("big", 1080, 9'000'000), picture("bigger", 1080, 12'000'000), picture("least", 1080, 7'000'000)}, {aac}},
         expected("least", "aac128", true)},
        {"no 1080 line stream: the tallest below is preferred",
         {{}, {picture("v720", 720, 3'000'000), picture("v864", 864, 2'000'000)}, {aac}},
         expected("v864", "aac128", true, "v720", "aac128")},
        {"a main video without audio or muxed stream plays silent",
         {{}, {v1080}, {}},
         expected("v1080", nullptr, false)},
        {"no audio but a muxed stream: the muxed stream alone",
         {{picture("m360", 360, 800'000)}, {v1080}, {}},
         expected("m360", nullptr, true)},
        {"nothing at all", {}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(selectBestTrailerStream(c.manifest), c.stream) << c.name;
}

TEST(TrailerStreamSelection, BreaksTiesByPictureThenManifestOrder)
{
    TrailerManifestStream wide = picture("wide", 1080, 4'000'000);
    // Only the width differs, 2560 against 1920, and the wide entry stands second, so manifest
    // order cannot explain its win.
    wide.width = 2560;
    const TrailerStreamManifest larger{{}, {picture("first", 1080, 4'000'000), wide}, {}};
    EXPECT_EQ(selectBestTrailerStream(larger)->videoUrl, QStringLiteral("wide"));

    const TrailerStreamManifest equal{{}, {picture("first", 1080, 4'000'000), picture("second", 1080, 4'000'000)}, {}};
    EXPECT_EQ(selectBestTrailerStream(equal)->videoUrl, QStringLiteral("first"));
}

TEST(TrailerStreamSelection, ChoosesTheAudioWithinItsCapAmongAacInMp4)
{
    const TrailerManifestStream main = picture("v1080", 1080, 4'000'000);
    // Codec and container are weighed before bitrate: AAC at 96 kbit/s beats Opus at 150. With
    // Opus alone, the higher bitrate is taken rather than none. On equal bitrates the later entry
    // wins, the reverse of the rule for video.
    const struct {
        QList<TrailerManifestStream> audio;
        const char *chosen;
    } cases[] = {
        {{sound("a128", 128'000), sound("a160", 160'000)}, "a160"},
        {{sound("a256", 256'000), sound("a192", 192'000)}, "a192"},
        {{sound("opus", 150'000, "opus", "webm"), sound("aac", 96'000)}, "aac"},
        {{sound("opus-low", 50'000, "opus", "webm"), sound("opus-high", 140'000, "opus", "webm")}, "opus-high"},
        {{sound("early", 128'000), sound("late", 128'000)}, "late"},
    };
    for (const auto &c : cases) {
        // With one main video and no muxed stream, the audio list is all that varies between the
        // cases.
        const TrailerStreamManifest manifest{{}, {main}, c.audio};
        EXPECT_EQ(selectBestTrailerStream(manifest)->audioUrl, QString::fromLatin1(c.chosen));
    }
}
