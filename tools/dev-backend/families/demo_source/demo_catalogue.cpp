/*
 * Holds the fixed list of demo items and turns it into an M3U playlist and into sliding live HLS
 * playlists. Other code knows an item by its position in the list, counted from 1, so offered()
 * only appends to what items() gives. The one changing state is the count of added episodes, kept
 * under a mutex; the extra items are rebuilt from that count at each call. Live playlists keep no
 * state and follow from the clock alone.
 */
#include "families/demo_source/demo_catalogue.h"

#include "families/demo_source/demo_guide.h"

#include <QStringList>

#include <algorithm>
#include <mutex>

namespace DemoCatalogue {
namespace {

constexpr int kLiveWindowSegments = 3;

QString mediaUrl(const QString &origin, const DemoItem &item)
{
    // An HLS channel's mediaPath is a bare folder name and leads to the computed live playlist;
    // the other kinds carry a full path below the media folder.
    if (item.kind == DemoKind::liveHls)
        return QStringLiteral("%1/demo/live/%2/index.m3u8").arg(origin, item.mediaPath);
    return QStringLiteral("%1/demo/media/%2").arg(origin, item.mediaPath);
}

// Guards added. A std::mutex is not recursive, so code that holds it must not call addedEpisodes()
// or seriesEpisodeCount().
std::mutex addedLock;
int added = 0;

const DemoItem &lastEpisode()
{
    const std::vector<DemoItem> &all = items();
    // Searches from the back and dereferences the result directly, so the catalogue must keep at
    // least one episode.
    return *std::find_if(all.rbegin(), all.rend(), [](const DemoItem &item) { return item.kind == DemoKind::episode; });
}

int builtInEpisodes()
{
    const std::vector<DemoItem> &all = items();
    return int(std::count_if(all.begin(), all.end(), [](const DemoItem &item) { return item.kind == DemoKind::episode; }));
}

int addedEpisodes()
{
    const std::lock_guard lock(addedLock);
    return added;
}

} // namespace

std::vector<DemoItem> offered()
{
    std::vector<DemoItem> all = items();
    // Refers into the static catalogue, not into the copy above, so growing the copy cannot
    // invalidate it.
    const DemoItem &last = lastEpisode();
    const int builtIn = builtInEpisodes();
    for (int i = 1; i <= addedEpisodes(); ++i) {
        DemoItem episode = last;
        // With three built-in episodes the first added one is titled "Signal Tones S01 E04"; the
        // number is padded to two digits.
        episode.title = QStringLiteral("%1 S01 E%2").arg(last.series).arg(builtIn + i, 2, 10, QLatin1Char('0'));
        all.push_back(std::move(episode));
    }
    return all;
}

std::optional<int> addEpisode()
{
    const std::lock_guard lock(addedLock);
    if (added >= kMaxAddedEpisodes)
        return std::nullopt;
    ++added;
    return builtInEpisodes() + added;
}

int seriesEpisodeCount()
{
    return builtInEpisodes() + addedEpisodes();
}

QString seriesName()
{
    return lastEpisode().series;
}

const std::vector<DemoItem> &items()
{
    // The order matters: positions become stream ids and guide channel ids, so an entry inserted
    // in the middle renumbers those after it.
    static const std::vector<DemoItem> catalogue = {
        {DemoKind::liveHls, QStringLiteral("Orvik Demo 1"), QStringLiteral("Demo TV"), QStringLiteral("orvik-demo-1"), 440, {}},
        {DemoKind::liveHls, QStringLiteral("Orvik Demo 2"), QStringLiteral("Demo TV"), QStringLiteral("orvik-demo-2"), 550, {}},
        {DemoKind::liveTs, QStringLiteral("Orvik Demo News"), QStringLiteral("Demo TV"), QStringLiteral("live/orvik-demo-news.ts"), 660, {}},
        {DemoKind::movie, QStringLiteral("The Test Pattern (2021)"), QStringLiteral("Demo Movies"),
         QStringLiteral("movie/the-test-pattern.mp4"), 330, {}},
        {DemoKind::movie, QStringLiteral("Colour Bars Forever (2023)"), QStringLiteral("Demo Movies"),
         QStringLiteral("movie/colour-bars-forever.mp4"), 370, {}},
        {DemoKind::episode, QStringLiteral("Signal Tones S01 E01"), QStringLiteral("Demo Series"),
         QStringLiteral("series/signal-tones/s01e01.mp4"), 220, QStringLiteral("Signal Tones")},
        {DemoKind::episode, QStringLiteral("Signal Tones S01 E02"), QStringLiteral("Demo Series"),
         QStringLiteral("series/signal-tones/s01e02.mp4"), 247, QStringLiteral("Signal Tones")},
        {DemoKind::episode, QStringLiteral("Signal Tones S01 E03"), QStringLiteral("Demo Series"),
         QStringLiteral("series/signal-tones/s01e03.mp4"), 262, QStringLiteral("Signal Tones")},
    };
    return catalogue;
}

QString playlist(const QString &origin)
{
    QStringList lines{QStringLiteral("#EXTM3U x-tvg-url=\"%1/demo/guide.xml\"").arg(origin)};
    int number = 0;
    for (const DemoItem &item : offered()) {
        // Counts items of every kind, as the guide does, so that the ids agree: the third item
        // gets "demo3.orvik" in both.
        ++number;
        const QString tvgId = item.kind == DemoKind::liveHls || item.kind == DemoKind::liveTs
                                  ? QStringLiteral(" tvg-id=\"%1\"").arg(DemoGuide::channelId(number))
                                  : QString();
        lines << QStringLiteral("#EXTINF:-1%1 tvg-name=\"%2\" group-title=\"%3\",%2").arg(tvgId, item.title, item.group);
        lines << mediaUrl(origin, item);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString livePlaylist(const DemoItem &channel, qint64 nowSeconds)
{
    // The newest segment "now" and the two before it; every pass over the loop starts a discontinuity.
    const qint64 newest = nowSeconds / kHlsSegmentSeconds;
    // At 25 seconds the newest segment is 12 and the window is 10 to 12; the clamp matters only in
    // the first seconds of the clock.
    const qint64 first = std::max<qint64>(0, newest - (kLiveWindowSegments - 1));
    // Counts the loop starts that already left the window, the multiples of 6 below first. For
    // first = 10 that is 1 (segment 6); for first = 6 it is 0, as that mark is still listed.
    const qint64 passedDiscontinuities = first > 0 ? (first - 1) / kHlsSegments : 0;
    QStringList lines{QStringLiteral("#EXTM3U"), QStringLiteral("#EXT-X-VERSION:3"),
                      QStringLiteral("#EXT-X-TARGETDURATION:%1").arg(kHlsSegmentSeconds),
                      QStringLiteral("#EXT-X-MEDIA-SEQUENCE:%1").arg(first),
                      QStringLiteral("#EXT-X-DISCONTINUITY-SEQUENCE:%1").arg(passedDiscontinuities)};
    for (qint64 segment = first; segment <= newest; ++segment) {
        if (segment > 0 && segment % kHlsSegments == 0)
            lines << QStringLiteral("#EXT-X-DISCONTINUITY");
        lines << QStringLiteral("#EXTINF:%1.000,").arg(kHlsSegmentSeconds);
        // The number in the playlist keeps growing while the file repeats: segments 10, 11 and 12
        // play files 4, 5 and 0.
        lines << QStringLiteral("/demo/media/live/%1/segment%2.ts").arg(channel.mediaPath).arg(segment % kHlsSegments);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

const DemoItem *hlsChannel(const QString &folder)
{
    // The pointer leads into the static catalogue and stays valid; a liveTs channel is not found
    // here.
    for (const DemoItem &item : items())
        if (item.kind == DemoKind::liveHls && item.mediaPath == folder)
            return &item;
    return nullptr;
}

} // namespace DemoCatalogue
