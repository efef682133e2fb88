/*
 * Answers the replay sheet's questions by forwarding each one to the repository that the player's
 * services hold at that moment. A missing service gives a neutral answer instead of an error, so
 * callers see an empty result and choose the notice themselves. The object has no state of its
 * own, which lets one shared instance serve every sheet.
 */
#include "features/tv/presentation/replay/replay_sheet_sources.h"

#include "core/utils/clock.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/player/data/catchup/xtream_replay_repository.h"
#include "features/player/providers/player_environment.h"
#include "features/playlist/data/playlist_repository.h"

namespace {

// Reads the player's services at each call, so a repository registered later (or a test's) is used.
class PlayerReplaySheetSources final : public ReplaySheetSources {
public:
    qint64 activeProfileId() const override
    {
        const PlayerServices services = PlayerServices::current();
        // openReplay refuses the 0 given without an environment, so no replay opens for it.
        return services.environment ? services.environment->activeProfileIdInt() : 0;
    }
    Clock &clock() const override
    {
        Clock *clock = PlayerServices::current().clock;
        // The system clock stands in for a missing one, so the returned reference always has an
        // object behind it.
        return clock ? *clock : Clock::system();
    }
    QCoro::Task<std::optional<Channel>> channelById(qint64 channelId) override
    {
        PlaylistRepository *playlists = PlayerServices::current().playlists;
        if (!playlists)
            co_return std::nullopt;
        co_return co_await playlists->getChannelById(channelId);
    }
    QCoro::Task<std::optional<Playlist>> playlistById(qint64 playlistId) override
    {
        PlaylistRepository *playlists = PlayerServices::current().playlists;
        if (!playlists)
            co_return std::nullopt;
        co_return co_await playlists->getPlaylistById(playlistId);
    }
    QCoro::Task<QList<Program>> guideProgrammes(qint64 channelId, QDateTime from, QDateTime to, qint64 profileId) override
    {
        EpgRepository *guide = PlayerServices::current().guide;
        // An empty guide makes show report that the channel has no replays.
        if (!guide)
            co_return QList<Program>();
        co_return co_await guide->getProgramsForChannel(channelId, from, to, profileId);
    }
    QCoro::Task<QList<Program>> xtreamListing(Channel channel, qint64 profileId) override
    {
        XtreamReplayRepository *replay = PlayerServices::current().xtreamReplay;
        if (!replay)
            co_return QList<Program>();
        // A failure of the request passes through the await to show, which logs it and warns the
        // user.
        co_return co_await replay->load(channel, profileId);
    }
    QCoro::Task<std::optional<Program>> xtreamEntry(Channel channel, Program programme, qint64 profileId) override
    {
        XtreamReplayRepository *replay = PlayerServices::current().xtreamReplay;
        // No entry makes openReplay stop with its notice; it does not fall back to the guide
        // programme.
        if (!replay)
            co_return std::nullopt;
        co_return co_await replay->resolve(channel, programme, profileId);
    }
    QCoro::Task<Channel> xtreamPreparePlayback(Channel replay) override
    {
        XtreamReplayRepository *repository = PlayerServices::current().xtreamReplay;
        // Without the repository the replay goes back unchanged, and the player opens with the
        // address it already has.
        if (!repository)
            co_return replay;
        co_return co_await repository->preparePlayback(replay);
    }
};

} // namespace

ReplaySheetSources &ReplaySheetSources::application()
{
    // The static local is built at the first call and lives until the program exits, so sheets can
    // keep its address.
    static PlayerReplaySheetSources sources;
    return sources;
}
