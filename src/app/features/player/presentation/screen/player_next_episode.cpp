/*
 * Looks up the episode after the playing one, keeps its details, channel and loader, and moves the
 * screen over to it on request. A successful lookup fills that state, position events then turn
 * the card on or off, and both playNow and skipToNextEpisode end in the same switching coroutine.
 * Whatever a coroutine needs later is copied before it suspends, and the screen is checked again
 * through its guard once it resumes. While the screen's isSwitchingChannel flag is up, new
 * requests to switch return at once.
 */
#include "features/player/presentation/screen/player_next_episode.h"

#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "features/player/data/next_episode_resolver.h"
#include "features/player/data/player_progress_stores.h"
#include "features/player/domain/episodes/episode_identity.h"
#include "features/player/domain/episodes/next_episode_rules.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_progress.h"
#include "features/player/presentation/screen/player_skip_segments.h"
#include "features/player/presentation/screen/player_start_sequence.h"

namespace {

const QString kCategory = QStringLiteral("PLAYER");

} // namespace

PlayerNextEpisode::PlayerNextEpisode(EnginePlayerScreenState &screen) : m_screen(screen) {}

PlayerNextEpisode::~PlayerNextEpisode() = default;

// Built on first use and then kept. The database pointer is dereferenced here, so callers must
// have checked it, as prepareNextEpisodeAutoPlay does before its lookup. Without an environment
// the callback answers with an empty set of hidden categories.
NextEpisodeResolver &PlayerNextEpisode::resolver()
{
    if (!m_resolver) {
        const PlayerEnvironment *environment = m_screen.services().environment;
        m_resolver = std::make_unique<NextEpisodeResolver>(
            *m_screen.services().db, m_screen.services().catalog, [environment]() -> QCoro::Task<HiddenCategories> {
                co_return environment ? environment->hiddenSeriesCategories() : HiddenCategories();
            });
    }
    return *m_resolver;
}

// Info and channel are cleared together because known() needs both. The loader goes with them, so
// nothing of the previous episode can be started from here afterwards.
void PlayerNextEpisode::reset()
{
    m_screen.skip().invalidateLoads();
    m_info.reset();
    m_channel.reset();
    m_loader = {};
    m_cardShown = false;
    m_dismissed = false;
    m_screen.skip().overlay().reset();
    emit changed();
}

bool PlayerNextEpisode::countdownEnabled() const
{
    return m_screen.skip().overlay().currentCredits().has_value();
}

QCoro::Task<> PlayerNextEpisode::prepareNextEpisodeAutoPlay()
{
    // A copy, because the lookup suspends and the user may change channel meanwhile; the result is
    // compared with it afterwards.
    const Channel playing = m_screen.fields().currentChannel;
    const qint64 profileId = m_screen.services().environment ? m_screen.services().environment->activeProfileIdInt() : 0;
    if (playing.itemType != QLatin1String("EPISODE") || !playing.episodeId || profileId <= 0 || !m_screen.services().db)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const std::optional<NextEpisode> next = co_await resolver().resolve(playing, profileId);
    // The guard comes first in this test, since the other conditions read the screen. A result for
    // an episode that is no longer the current one is dropped and the stored state stays as it
    // was.
    if (!self || !m_screen.mounted() || !next ||
        !EpisodeIdentity::isSameEpisodeTarget(playing, m_screen.fields().currentChannel))
        co_return;
    m_info = next->info;
    m_channel = next->channel;
    const NextEpisode found = *next;
    // The loader owns its copy of the found episode, so it stays usable after this coroutine has
    // ended.
    m_loader = [found] { return found.playbackChannel(); };
    m_cardShown = false;
    m_dismissed = false;
    emit changed();
}

void PlayerNextEpisode::applyCardRule(std::chrono::milliseconds position, std::chrono::milliseconds duration)
{
    const PlayerScreenFields &fields = m_screen.fields();
    NextEpisodeCardInputs inputs;
    inputs.autoNextEnabled = fields.autoNextEnabled;
    inputs.nextEpisodeKnown = known();
    inputs.dismissed = m_dismissed;
    inputs.streamSwitching = fields.isSwitchingChannel;
    inputs.playingEpisode = fields.currentChannel.itemType == QLatin1String("EPISODE");
    inputs.position = position;
    inputs.duration = duration;
    inputs.credits = m_screen.skip().overlay().currentCredits();
    // An empty answer means leave the card as it is. A real answer counts only when it differs
    // from the present state, so the frequent position events do not each emit changed().
    const std::optional<bool> wanted = NextEpisodeRules::cardWanted(inputs);
    if (wanted && *wanted != m_cardShown && m_screen.mounted()) {
        m_cardShown = *wanted;
        emit changed();
    }
}

bool PlayerNextEpisode::isQuickNextEpisodeActionVisible() const
{
    const PlayerScreenFields &fields = m_screen.fields();
    return NextEpisodeRules::isQuickActionVisible(fields.currentChannel.itemType == QLatin1String("EPISODE"), known(),
                                                  m_screen.skip().isSkipPromptVisible(), fields.autoNextEnabled,
                                                  m_cardShown);
}

QCoro::Task<> PlayerNextEpisode::playNextEpisodeFromOverlay(bool saveCurrentPosition)
{
    PlayerScreenFields &fields = m_screen.fields();
    // A switch that is already running turns this request away, so the card and the end of the
    // stream cannot both replace the channel once the flag is up.
    if (!m_channel || fields.isSwitchingChannel)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    // Local copies, because reset() may clear the members while one of the awaits below is
    // pending.
    const PlayableChannelLoader loader = m_loader;
    const Channel nextChannel = *m_channel;
    // Autoplay and the quick action are actions on the next title like any other: its locks first.
    if (PlayerEnvironment *environment = m_screen.services().environment; environment && !co_await environment->mayPlay(nextChannel)) {
        if (self)
            dismiss();
        co_return;
    }
    // Tested again because another switch may have begun while mayPlay was waiting for its answer.
    if (!self || fields.isSwitchingChannel)
        co_return;
    if (saveCurrentPosition) {
        // Has to come before currentChannel is replaced: the save reads the channel and the
        // player's position itself, and would otherwise file the old position under the next
        // episode.
        co_await m_screen.progress().saveCurrentPosition(true, std::nullopt);
        if (!self)
            co_return;
    }
    fields.isSwitchingChannel = true;
    m_cardShown = false;
    emit changed();
    Channel toPlay = nextChannel;
    if (loader) {
        try {
            toPlay = co_await loader();
        } catch (...) {
            diagnostics().warning(kCategory, QStringLiteral("Next episode could not be opened"),
                                  QStringLiteral("streamUrl=") + SensitiveDataRedactor::redactUrl(nextChannel.streamUrl),
                                  std::current_exception());
            if (!self)
                co_return;
            // Nothing has been torn down yet and currentChannel is untouched, so lowering the flag
            // is enough to leave the present episode in place. Dismissing then keeps the end of
            // the stream from trying the same episode again.
            fields.isSwitchingChannel = false;
            m_screen.rebuild();
            dismiss();
            m_screen.showSnackBar(QStringLiteral("error"),
                                  m_screen.l10n().error() + QStringLiteral(": ") +
                                      ErrorDescription(std::current_exception()).text);
            co_return;
        }
        if (!self)
            co_return;
    }
    // From here on the playback events of the old stream fail their address check when the two
    // addresses differ, even before the teardown has finished. The episode code, title and
    // favourite check below read this field, so they follow it.
    fields.currentChannel = toPlay;
    m_screen.refreshCurrentEpisodeCode();
    m_screen.refreshMetadataTitle();
    runDetached(m_screen.progress().checkFavoriteStatus(), QStringLiteral("Favourite check failed"));
    // The exception is held back so that the switching flag is lowered and the screen rebuilt
    // first; thrown straight away, it would leave the flag up and block later switches.
    std::exception_ptr failure;
    try {
        co_await m_screen.startSequence().teardownCurrentStream();
        if (self) {
            const PlayerStartOptions options;
            co_await m_screen.startSequence().initializePlayer(options);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    fields.isSwitchingChannel = false;
    m_screen.rebuild();
    if (failure)
        std::rethrow_exception(failure);
}

// Records the current episode at its very end before moving on. A duration of 2,700,000 ms gives
// 2700 s, stored as both position and duration; below one second the position is 0 and the
// duration is left empty.
QCoro::Task<> PlayerNextEpisode::skipToNextEpisode()
{
    const PlayerScreenFields &fields = m_screen.fields();
    if (!m_channel || fields.isSwitchingChannel)
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const Channel channel = fields.currentChannel;
    PlayerEpisodeProgressStore *episodes = m_screen.services().episodes;
    if (channel.itemType == QLatin1String("EPISODE") && channel.episodeId && episodes) {
        const qint64 duration = std::chrono::duration_cast<std::chrono::seconds>(m_screen.player().state().duration).count();
        EpisodeProgressWrite write;
        write.durationSeconds = duration >= 1 ? std::optional<qint64>(duration) : std::nullopt;
        write.episodeId = *channel.episodeId;
        write.positionSeconds = duration >= 1 ? duration : 0;
        write.profileId = m_screen.services().environment ? m_screen.services().environment->activeProfileIdInt() : 0;
        co_await episodes->saveEpisodeProgress(write);
        if (!self)
            co_return;
    }
    // False, because saving the real position now would follow the end position just written with
    // an earlier one.
    co_await playNextEpisodeFromOverlay(false);
}

// QML cannot await a coroutine, so it runs detached. The default argument applies, which saves the
// current position first.
void PlayerNextEpisode::playNow()
{
    runDetached(playNextEpisodeFromOverlay(), QStringLiteral("Next episode failed"));
}

void PlayerNextEpisode::dismiss()
{
    // Already dismissed with the card hidden: a repeated call emits nothing. The dismissed mark
    // also stops autoplay at the end of the stream, until reset() or a new lookup clears it.
    if (!m_cardShown && m_dismissed)
        return;
    m_screen.skip().overlay().dismissNextEpisodeCard();
    m_dismissed = true;
    m_cardShown = false;
    emit changed();
}
