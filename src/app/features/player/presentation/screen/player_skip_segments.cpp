/*
 * Works out which film or episode is on screen, fetches its skippable stretches and turns the
 * overlay's current target into a button label and a seek. A load first finds an identifier, from
 * the channel or the local catalogue, then asks the service and hands the segments to the overlay,
 * whose change signal is passed on to the button. Because loads suspend, they hold a guard on the
 * screen and compare a generation number before they touch the overlay with a service reply. The
 * per-profile settings go a separate way, from the preferences into the screen's shared fields and
 * the overlay's switch.
 */
#include "features/player/presentation/screen/player_skip_segments.h"

#include "core/services/diagnostics_service.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "features/player/data/player_catalog_lookups.h"
#include "features/player/data/skip_segments_service.h"
#include "features/player/domain/playable_item.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/detached_step.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"

#include <algorithm>

namespace {

const QString kCategory = QStringLiteral("PLAYER");
constexpr int kMaxVolumeBoostDb = 12;

} // namespace

PlayerSkipSegments::PlayerSkipSegments(EnginePlayerScreenState &screen)
    : m_screen(screen)
    , m_service(std::make_unique<SkipSegmentsService>(screen.services().skipSegmentsBaseUrl.isEmpty()
                                                          ? SkipSegmentsService::defaultBaseUrl()
                                                          : screen.services().skipSegmentsBaseUrl))
{
    // Both button properties notify through this one signal, so any change in the overlay makes
    // QML read visibility and label again.
    connect(&m_overlay, &SkipOverlayController::changed, this, &PlayerSkipSegments::changed);
}

// Defined here because the header only forward-declares SkipSegmentsService, and unique_ptr needs
// the complete type to delete it.
PlayerSkipSegments::~PlayerSkipSegments() = default;

void PlayerSkipSegments::loadSkipBehaviorSettings()
{
    // Without a store the defaults of PlayerScreenFields stay: skipping and auto-next on, no
    // boost, original display mode.
    const PreferencesStore *preferences = m_screen.services().preferences;
    if (!preferences)
        return;
    const qint64 profileId = m_screen.services().environment ? m_screen.services().environment->activeProfileIdInt() : 0;
    // An id of 0 or less means no profile, and the reads below then get nullopt in its place.
    const ProfileScopedSettingsService::ProfileId profile =
        profileId > 0 ? ProfileScopedSettingsService::ProfileId(profileId) : std::nullopt;
    PlayerScreenFields &fields = m_screen.fields();
    fields.skipIntroEnabled =
        ProfileScopedSettingsService::readBool(*preferences, true, QStringLiteral("player_skip_intro_enabled"), profile);
    fields.autoNextEnabled =
        ProfileScopedSettingsService::readBool(*preferences, true, QStringLiteral("player_auto_next_enabled"), profile);
    // Clamped as a 64-bit number before it is narrowed, so a huge stored value cannot wrap: 20
    // gives 12, -5 gives 0.
    fields.volumeBoostDb = int(std::clamp<qint64>(
        ProfileScopedSettingsService::readInt(*preferences, 0, QStringLiteral("player_volume_boost_db"), profile), 0,
        kMaxVolumeBoostDb));
    fields.videoDisplayMode = VideoDisplayModes::fromStorageValue(ProfileScopedSettingsService::readString(
        *preferences, QStringLiteral("original"), QString::fromLatin1(VideoDisplayModes::kStorageKey), profile));
    // buttonVisible asks the overlay alone, so the setting has to reach it here as well as the
    // fields.
    m_overlay.setEnabled(fields.skipIntroEnabled);
}

// Tries the channel's own id, then the movie lookup, then the channel lookup; a lookup that throws
// is logged and counts as finding nothing. It does not read m_screen after its first suspension,
// so the guard check is left to the caller.
QCoro::Task<std::optional<QString>> PlayerSkipSegments::resolveMovieTmdbId()
{
    const Channel channel = m_screen.fields().currentChannel;
    if (!channel.tmdbId.trimmed().isEmpty())
        co_return channel.tmdbId.trimmed();
    const qint64 profileId = m_screen.services().environment ? m_screen.services().environment->activeProfileIdInt() : 0;
    if (profileId <= 0 || !m_screen.services().db)
        co_return std::nullopt;
    PlayerCatalogLookups lookups(*m_screen.services().db);
    try {
        if (const std::optional<QString> fromMovies = co_await lookups.movieTmdbId(channel.id, channel.streamUrl, profileId))
            co_return fromMovies;
    } catch (...) {
        diagnostics().debug(kCategory, QStringLiteral("[SkipSegments] Failed to resolve movie tmdbId: ") +
                                           ErrorDescription(std::current_exception()).text);
    }
    try {
        // The await stays inside the try: returning the task unawaited would let its exception
        // pass this handler.
        co_return co_await lookups.channelTmdbId(channel.id, channel.streamUrl, profileId);
    } catch (...) {
        diagnostics().debug(kCategory, QStringLiteral("[SkipSegments] Failed to resolve channel tmdbId fallback: ") +
                                           ErrorDescription(std::current_exception()).text);
    }
    co_return std::nullopt;
}

QCoro::Task<> PlayerSkipSegments::loadSkipSegmentsForCurrentMedia()
{
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const Channel channel = m_screen.fields().currentChannel;
    const PlayableItemKind kind = playableKindOf(channel);
    if (kind == PlayableItemKind::live || kind == PlayableItemKind::replay) {
        // Clearing removes the segments of the item that played before, which would otherwise
        // offer skips in this one.
        m_overlay.updateSegments({});
        co_return;
    }
    std::optional<int> episode;
    std::optional<int> season;
    std::optional<QString> tmdbId;
    if (kind == PlayableItemKind::episode) {
        const qint64 profileId = m_screen.services().environment ? m_screen.services().environment->activeProfileIdInt() : 0;
        if (!channel.episodeId || profileId <= 0 || !m_screen.services().db) {
            m_overlay.updateSegments({});
            co_return;
        }
        PlayerCatalogLookups lookups(*m_screen.services().db);
        const std::optional<EpisodeNumbers> numbers = co_await lookups.episodeNumbers(*channel.episodeId, profileId);
        // The lookup suspended, and the screen that m_screen refers to may have been destroyed
        // meanwhile.
        if (!self)
            co_return;
        if (!numbers) {
            m_overlay.updateSegments({});
            co_return;
        }
        episode = numbers->episodeNumber;
        season = numbers->seasonNumber;
        tmdbId = numbers->seriesTmdbId;
        // The catalogue's series id wins and the channel's own id only fills a gap. Unlike a film,
        // an episode goes on even when both are missing.
        if (!tmdbId && !channel.tmdbId.trimmed().isEmpty())
            tmdbId = channel.tmdbId.trimmed();
    } else {
        tmdbId = co_await resolveMovieTmdbId();
        if (!self)
            co_return;
        if (!tmdbId || tmdbId->isEmpty()) {
            m_overlay.updateSegments({});
            co_return;
        }
    }
    // Taken just before the request, so a newer request or invalidateLoads makes this one stale:
    // if it holds 4 and the counter reaches 5, its reply is dropped below.
    const int generation = ++m_generation;
    std::optional<milliseconds> hint;
    const milliseconds engineDuration = m_screen.player().state().duration;
    // The engine's measured length is preferred; the listed one, in seconds, serves while the
    // engine reports none, and with neither the service gets no hint.
    if (engineDuration > milliseconds::zero())
        hint = engineDuration;
    else if (channel.duration >= 1)
        hint = std::chrono::seconds(channel.duration);
    const QString id = tmdbId.value_or(QString());
    const QList<SegmentTimestamp> segments = co_await m_service->getSegments(episode, season, id, hint);
    // The guard is tested first, because nothing of the screen may be read once it is gone.
    if (!self || !m_screen.mounted() || generation != m_generation)
        co_return;
    m_overlay.updateSegments(segments);
    const PlayerState state = m_screen.player().state();
    // Feeds the current position at once, so that a prompt already due need not wait for the next
    // position event, which a paused player may not send.
    m_overlay.onPositionChanged(state.position, state.duration);
}

bool PlayerSkipSegments::isSkipPromptVisible() const
{
    return m_screen.fields().skipIntroEnabled && m_overlay.anyPrompt();
}

bool PlayerSkipSegments::buttonVisible() const
{
    return m_overlay.skipTarget().has_value();
}

QString PlayerSkipSegments::label() const
{
    const std::optional<SkipTarget> target = m_overlay.skipTarget();
    if (!target)
        return QString();
    const AppLocalizations &texts = m_screen.l10n();
    if (target->labelKey == QLatin1String("skipRecap"))
        return texts.skipRecap();
    if (target->labelKey == QLatin1String("skipIntro"))
        return texts.skipIntro();
    return texts.skipCredits();
}

void PlayerSkipSegments::press()
{
    const std::optional<SkipTarget> target = m_overlay.skipTarget();
    if (!target || !m_screen.hasPlayer())
        return;
    // A target past the end is pulled back to the end: 3600 s in a film of 3590 s seeks to 3590 s.
    // A duration of zero is unknown and leaves the target as it is.
    std::chrono::milliseconds position = target->position;
    const std::chrono::milliseconds duration = m_screen.player().state().duration;
    if (duration > std::chrono::milliseconds::zero() && duration < position)
        position = duration;
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine frame. Captures would die with the lambda when press returns, while the seek may
    // still be running.
    const auto seek = [](Player *player, std::chrono::milliseconds position) -> QCoro::Task<> { co_await player->seek(position); };
    runDetached(seek(&m_screen.player(), position), QStringLiteral("Skip seek failed"));
    m_screen.controls().startHideControlsTimer();
}
