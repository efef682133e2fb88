#pragma once

// The fixed rules that pick what a trailer plays from a manifest: an H.264 video in MP4 of at most
// 1080 lines and 6 Mbit/s with a separate AAC audio, a lighter alternative of at most 720 lines, or a
// muxed stream of at most 720 lines when that is all there is. Pure: no network, no storage.
#include "features/trailers/domain/trailer_stream.h"
#include "features/trailers/domain/trailer_stream_manifest.h"

#include <optional>

namespace TrailerStreamSelection {

inline constexpr int kMainMaxHeight = 1080;
inline constexpr qint64 kMainBitrateCap = 6'000'000;
inline constexpr int kLightMaxHeight = 720;
inline constexpr qint64 kLightBitrateCap = 3'500'000;
inline constexpr int kMuxedMaxHeight = 720;
inline constexpr qint64 kMuxedBitrateCap = 3'500'000;
inline constexpr int kMaxFrameRate = 30;
inline constexpr qint64 kAudioBitrateCap = 160'000;

bool isAvcMp4(const TrailerManifestStream &stream);
std::optional<TrailerManifestStream> selectMuxed(const TrailerStreamManifest &manifest);
// A muxed stream played alone, with its own sound.
TrailerStream muxedOnly(const TrailerManifestStream &muxed);

} // namespace TrailerStreamSelection

std::optional<TrailerStream> selectBestTrailerStream(const TrailerStreamManifest &manifest);
