#pragma once

// Scripted answers for the replay sheet: one stored channel, its source, the guide and the portal's
// listing, each failing or slow on demand (slow waits one second of the fake clock); and the sample
// programmes, source and channel of the replay tests.
#include "fake_clock.h"
#include "features/tv/presentation/replay/replay_sheet_sources.h"

#include <stdexcept>

class FakeReplaySheetSources final : public ReplaySheetSources {
public:
    static constexpr qint64 kProfile = 4;

    explicit FakeReplaySheetSources(FakeClock &clock) : m_clock(clock) {}

    qint64 activeProfileId() const override { return kProfile; }
    Clock &clock() const override { return m_clock; }
    QCoro::Task<std::optional<Channel>> channelById(qint64 channelId) override
    {
        const std::optional<Channel> found = stored && stored->id == channelId ? stored : std::nullopt;
        co_return found;
    }
    QCoro::Task<std::optional<Playlist>> playlistById(qint64) override
    {
        if (slowSource)
            co_await m_clock.sleep(std::chrono::seconds(1));
        if (sourceFails)
            throw std::runtime_error("database gone");
        const std::optional<Playlist> found = source;
        co_return found;
    }
    QCoro::Task<QList<Program>> guideProgrammes(qint64, QDateTime from, QDateTime to, qint64) override
    {
        guideWindow = {from, to};
        const QList<Program> answer = guide;
        co_return answer;
    }
    QCoro::Task<QList<Program>> xtreamListing(Channel, qint64) override
    {
        const QList<Program> answer = listing;
        co_return answer;
    }
    QCoro::Task<std::optional<Program>> xtreamEntry(Channel, Program programme, qint64) override
    {
        if (entryFails)
            throw std::runtime_error("portal down");
        for (const Program &entry : listing)
            if (entry.start == programme.start && entry.end == programme.end)
                co_return std::optional<Program>(entry);
        co_return std::nullopt;
    }
    QCoro::Task<Channel> xtreamPreparePlayback(Channel replay) override
    {
        if (prepareFails)
            throw std::runtime_error("no zone");
        replay.streamUrl += QStringLiteral("?prepared");
        co_return replay;
    }

    std::optional<Channel> stored;
    std::optional<Playlist> source;
    QList<Program> guide;
    QList<Program> listing;
    std::pair<QDateTime, QDateTime> guideWindow;
    bool slowSource = false;
    bool sourceFails = false;
    bool entryFails = false;
    bool prepareFails = false;

private:
    FakeClock &m_clock;
};

namespace replay_fixture {

inline Program programme(const QString &title, const QDateTime &start, int minutes, std::optional<bool> archive = std::nullopt)
{
    Program p;
    p.title = title;
    p.start = start;
    p.end = start.addSecs(minutes * 60);
    p.hasArchive = archive;
    return p;
}

// Source 3 of the profile.
inline Playlist source(const QString &type, qint64 profileId = FakeReplaySheetSources::kProfile)
{
    Playlist playlist;
    playlist.id = 3;
    playlist.profileId = profileId;
    playlist.type = type;
    return playlist;
}

// A channel of an M3U source whose replays append the start to its address, 3 days back.
inline Channel m3uChannel()
{
    Channel channel;
    channel.id = 7;
    channel.playlistId = 3;
    channel.name = QStringLiteral("Nordlys TV");
    channel.streamUrl = QStringLiteral("http://provider.test/live/7.ts");
    channel.catchupType = QStringLiteral("append");
    channel.catchupDays = 3;
    return channel;
}

} // namespace replay_fixture
