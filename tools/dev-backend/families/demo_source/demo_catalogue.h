#pragma once

// What the demo source offers: a few live channels, movies and a short series. Each entry is one clip
// that ffmpeg generates at the first start (a test pattern with its title, a running time code and a
// tone of its own); live channels in HLS play round the clock by looping their segments.
#include <QString>

#include <optional>
#include <vector>

enum class DemoKind { liveHls, liveTs, movie, episode };

struct DemoItem {
    DemoKind kind;
    QString title;
    QString group;
    // Below the media folder: a folder for HLS channels, a file otherwise.
    QString mediaPath;
    int toneHz;
    // For episodes: the series they belong to.
    QString series;
};

namespace DemoCatalogue {

inline constexpr int kClipSeconds = 6;
inline constexpr int kHlsSegmentSeconds = 2;
inline constexpr int kHlsSeconds = 12;
inline constexpr int kHlsSegments = kHlsSeconds / kHlsSegmentSeconds;

// The built-in items, whose clips are generated.
const std::vector<DemoItem> &items();
// The built-in items and the episodes added since the start; an added episode plays the clip of the
// last built-in one.
std::vector<DemoItem> offered();

inline constexpr int kMaxAddedEpisodes = 50;
// Adds the next episode to the demo series; gives the series' new episode count, or none once
// kMaxAddedEpisodes were added.
std::optional<int> addEpisode();
int seriesEpisodeCount();
QString seriesName();
// The M3U playlist of every item, with addresses on `origin` ("http://127.0.0.1:<port>"), naming the
// demo guide in its header.
QString playlist(const QString &origin);
// The live media playlist of an HLS channel at `nowSeconds`: a sliding window over its looped segments.
QString livePlaylist(const DemoItem &channel, qint64 nowSeconds);
// The item whose HLS folder is `folder`, or null.
const DemoItem *hlsChannel(const QString &folder);

} // namespace DemoCatalogue
