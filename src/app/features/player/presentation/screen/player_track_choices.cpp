/*
 * Applies the profile's preferred audio and subtitle languages to the player, and lets the viewer
 * pick tracks or read what is playing through dialogs. Each of these tasks reads a copy of the
 * player's state, works on it, and suspends while the player or the dialog host answers. As the
 * screen can go away during such a wait, a guarded pointer taken beforehand is checked before the
 * screen is used again. An open information dialog is marked by isStreamInfoOpen in the shared
 * screen fields, which both the showing and the dismissing method read.
 */
#include "features/player/presentation/screen/player_track_choices.h"

#include "core/services/diagnostics_service.h"
#include "core/settings/profile_scoped_settings_service.h"
#include "features/player/domain/audio_passthrough.h"
#include "features/player/domain/episodes/episode_identity.h"
#include "features/player/domain/tracks/stream_info_format.h"
#include "features/player/domain/tracks/track_rules.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_audio_policies.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_dialog_host.h"

#include <cmath>

namespace {

const QString kCategory = QStringLiteral("PLAYER");
const QString kEngineTag = QStringLiteral("[libmpv] ");

// Turns empty text into no value, so text and numeric candidates can be tested in the same way.
std::optional<QString> present(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The track's codec, else its decoder, else its title, else its id unless it is a pseudo track.
QString describeTrack(const QString &codec, const QString &decoder, const QString &title, const QString &id)
{
    // Blank text counts as missing, but the text that wins is returned untrimmed.
    for (const QString &text : {codec, decoder, title})
        if (!text.trimmed().isEmpty())
            return text;
    return TrackRules::isPlaceholderTrackId(id) ? QStringLiteral("N/A") : id;
}

// Entries keep the order of the tracks, with none skipped. The dialogs rely on this, because they
// use the answered row directly as an index into the same list.
template<typename Track>
QVariantList trackEntries(const QList<Track> &tracks, const QString &currentId, bool subtitles,
                          const AppLocalizations &l10n)
{
    QVariantList entries;
    for (const Track &track : tracks) {
        QVariantMap entry{{QStringLiteral("label"), TrackRules::formatTrackLabel(l10n, track.id, subtitles, track.language, track.title)},
                          {QStringLiteral("current"), track.id == currentId}};
        if (const std::optional<QString> secondary = TrackRules::formatTrackSecondary(l10n, track.language, track.title))
            entry.insert(QStringLiteral("secondary"), *secondary);
        entries.append(entry);
    }
    return entries;
}

// Falls back to the first row when the current id is not in the list, and also gives 0 for an
// empty list.
template<typename Track>
int focusedIndexOf(const QList<Track> &tracks, const QString &currentId)
{
    for (int index = 0; index < tracks.size(); ++index)
        if (tracks.at(index).id == currentId)
            return index;
    return 0;
}

} // namespace

// Audio is settled first, then subtitles. In each list the first track that matches the language
// decides, and without a match the player's own choice stays.
QCoro::Task<> PlayerTrackChoices::applyDefaultTracks()
{
    const PreferencesStore *preferences = m_screen.services().preferences;
    if (!preferences || !m_screen.hasPlayer())
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    // A missing environment or an id of 0 or less means no profile, and the settings are then read
    // without one.
    const qint64 profileId = m_screen.services().environment ? m_screen.services().environment->activeProfileIdInt() : 0;
    const ProfileScopedSettingsService::ProfileId profile =
        profileId > 0 ? ProfileScopedSettingsService::ProfileId(profileId) : std::nullopt;
    const QString audio = TrackRules::normalizeLanguagePreference(
        ProfileScopedSettingsService::readString(*preferences, QStringLiteral("default"),
                                                 QStringLiteral("default_audio_language"), profile),
        false);
    const QString subtitles = TrackRules::normalizeLanguagePreference(
        ProfileScopedSettingsService::readString(*preferences, QStringLiteral("off"),
                                                 QStringLiteral("default_subtitle_language"), profile),
        true);
    // Kept to tell, after the wait below, whether the screen still uses this same player.
    Player *player = &m_screen.player();
    if (audio != QLatin1String("default")) {
        // The loop walks this local copy, so the track reference stays valid while the coroutine
        // is suspended.
        const PlayerState state = player->state();
        for (const AudioTrack &track : state.tracks.audio) {
            if (!TrackRules::matchesLanguagePreference(track.language, audio, track.title))
                continue;
            // A matching track that already plays is not set again, but it still ends the search.
            // With ids 1, 2 and 3, where 2 and 3 match and 2 plays, nothing is sent and 3 is not
            // tried.
            if (track.id != state.track.audio.id) {
                diagnostics().debug(kCategory, kEngineTag + QStringLiteral("Force-setting default audio track: ") + track.id);
                co_await player->setAudioTrack(track);
                // The guard has to be tested first, since m_screen must not be touched once the
                // screen is gone. A replaced player ends the work too.
                if (!self || !m_screen.hasPlayer() || &m_screen.player() != player)
                    co_return;
            }
            break;
        }
    }
    // Sent without looking at the current subtitle track, unlike the language case below.
    if (subtitles == QLatin1String("off")) {
        diagnostics().debug(kCategory, kEngineTag + QStringLiteral("Force-disabling subtitles as per default"));
        const SubtitleTrack off = SubtitleTrack::off();
        co_await player->setSubtitleTrack(off);
        co_return;
    }
    // Read afresh, because the audio change above may have suspended and the first copy may be out
    // of date.
    const PlayerState state = player->state();
    for (const SubtitleTrack &track : state.tracks.subtitle) {
        if (!TrackRules::matchesLanguagePreference(track.language, subtitles, track.title))
            continue;
        if (track.id != state.track.subtitle.id) {
            diagnostics().debug(kCategory, kEngineTag + QStringLiteral("Force-setting default subtitle track: ") + track.id);
            co_await player->setSubtitleTrack(track);
        }
        break;
    }
}

// Ends without a player call when the dialog gives no answer, a row out of range, or the track
// that already plays.
QCoro::Task<> PlayerTrackChoices::showAudioTrackDialog()
{
    if (!m_screen.hasPlayer())
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    // The dialog can stay open for long. Rows and answer both refer to this copy, so a change in
    // the player's track list meanwhile cannot shift the index.
    const PlayerState state = m_screen.player().state();
    const QList<AudioTrack> tracks = state.tracks.audio;
    const QString current = state.track.audio.id;
    PlayerDialog dialog;
    dialog.kind = QStringLiteral("audioTracks");
    dialog.title = m_screen.l10n().chooseAudioTrack();
    dialog.entries = trackEntries(tracks, current, false, m_screen.l10n());
    dialog.focusedIndex = focusedIndexOf(tracks, current);
    const std::optional<int> answer = co_await m_screen.dialogs().ask(dialog);
    if (!self || !answer || *answer < 0 || *answer >= tracks.size())
        co_return;
    const AudioTrack chosen = tracks.at(*answer);
    if (chosen.id == current)
        co_return;
    co_await m_screen.player().setAudioTrack(chosen);
    if (!self)
        co_return;
    // Another track can carry another codec, so the passthrough decision is scheduled again after
    // the switch.
    co_await m_screen.audio().scheduleAutoAudioPassthrough();
    if (self)
        m_screen.controls().startHideControlsTimer();
}

// Works like the audio dialog, but choosing the current row sends that track to the player again,
// and no passthrough step follows.
QCoro::Task<> PlayerTrackChoices::showSubtitleDialog()
{
    if (!m_screen.hasPlayer())
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    const PlayerState state = m_screen.player().state();
    const QList<SubtitleTrack> tracks = state.tracks.subtitle;
    const QString current = state.track.subtitle.id;
    PlayerDialog dialog;
    dialog.kind = QStringLiteral("subtitles");
    dialog.title = m_screen.l10n().chooseSubtitles();
    dialog.entries = trackEntries(tracks, current, true, m_screen.l10n());
    dialog.focusedIndex = focusedIndexOf(tracks, current);
    const std::optional<int> answer = co_await m_screen.dialogs().ask(dialog);
    if (!self || !answer || *answer < 0 || *answer >= tracks.size())
        co_return;
    const SubtitleTrack chosen = tracks.at(*answer);
    co_await m_screen.player().setSubtitleTrack(chosen);
    if (self)
        m_screen.controls().startHideControlsTimer();
}

// Builds one payload from a single state copy, so the values shown belong to the same moment and
// do not follow later changes in the stream.
QCoro::Task<> PlayerTrackChoices::showStreamInfo()
{
    PlayerScreenFields &fields = m_screen.fields();
    // The open flag turns a second request into a no-op while the dialog is shown.
    if (!m_screen.mounted() || fields.isStreamInfoOpen || !m_screen.hasPlayer())
        co_return;
    const QPointer<EnginePlayerScreenState> self = m_screen.guard();
    // The controls must not hide behind the dialog. The timer starts again after it closes.
    m_screen.controls().cancelHideControlsTimer();
    fields.isStreamInfoOpen = true;
    m_screen.rebuild();

    const PlayerState state = m_screen.player().state();
    const AppLocalizations &texts = m_screen.l10n();
    const int width = state.width.value_or(0);
    const int height = state.height.value_or(0);
    const VideoTrack video = TrackRules::resolveActiveVideoTrack(state);
    const AudioTrack audio = TrackRules::resolveActiveAudioTrack(state);
    const QString videoCodec = describeTrack(video.codec, video.decoder, video.title, video.id);
    const std::optional<double> fps = TrackRules::resolveActiveVideoFps(state);
    // Rounded to a whole number: 23.976 gives 24 and 29.97 gives 30.
    const QString frameRate = fps ? QString::number(std::lround(*fps)) : QStringLiteral("N/A");
    const QString audioLabel = describeTrack(audio.codec, audio.decoder, audio.title, audio.id);
    QString channels = QStringLiteral("N/A");
    // The first candidate with a value wins, and the player's audio parameters come before the
    // track's own data. With hrChannels empty and channels "stereo", the result is "stereo" and
    // the counts are not used.
    for (const std::optional<QString> &candidate :
         {present(state.audioParams.hrChannels), present(state.audioParams.channels),
          state.audioParams.channelCount ? std::optional<QString>(QString::number(*state.audioParams.channelCount)) : std::nullopt,
          present(audio.channels),
          audio.channelscount ? std::optional<QString>(QString::number(*audio.channelscount)) : std::nullopt,
          audio.audiochannels ? std::optional<QString>(QString::number(*audio.audiochannels)) : std::nullopt}) {
        if (candidate) {
            channels = *candidate;
            break;
        }
    }
    const QString applied = m_screen.audio().passthroughCodec();
    // The codec held by the audio policies has priority. Only when it is "unknown" is one detected
    // from the track's texts.
    const QString canonical = applied != QLatin1String("unknown")
                                  ? applied
                                  : detectCanonicalAudioCodec(present(audio.codec), present(audio.decoder),
                                                              present(audio.title), present(audio.id));
    const QString output = (m_screen.audio().passthroughEnabled() ? QStringLiteral("Passthrough auto (%1)")
                                                                   : QStringLiteral("PCM (%1)"))
                               .arg(canonical.toUpper());
    // Without a recognised codec the track's own description is shown instead.
    const QString audioCodec = canonical.isEmpty() || canonical == QLatin1String("unknown") ? audioLabel : canonical;
    const std::optional<QString> tier = StreamInfoFormat::resolutionTier(width, height);
    // describeTrack falls back to the decoder when the codec is blank, so the comparison keeps the
    // same text from appearing twice. With no codec and decoder "h264", the codec line reads h264
    // and this one stays empty.
    const QString decoderLine = !video.decoder.isEmpty() && video.decoder != videoCodec ? video.decoder : QString();

    PlayerDialog dialog;
    dialog.kind = QStringLiteral("streamInfo");
    dialog.title = texts.streamInfo();
    dialog.message = EpisodeIdentity::resolveCurrentDisplayTitle(fields.currentChannel, std::nullopt);
    dialog.payload = {
        {QStringLiteral("resolution"), StreamInfoFormat::formatResolution(width, height)},
        {QStringLiteral("tier"), tier.value_or(QString())},
        {QStringLiteral("tierColor"), tier ? StreamInfoFormat::tierColor(*tier) : QColor()},
        {QStringLiteral("videoCodec"), StreamInfoFormat::formatVideoCodec(videoCodec)},
        {QStringLiteral("videoDecoder"), decoderLine},
        {QStringLiteral("fps"), StreamInfoFormat::formatFps(frameRate)},
        {QStringLiteral("audioCodec"), StreamInfoFormat::formatAudioCodec(audioCodec)},
        {QStringLiteral("audioChannels"), StreamInfoFormat::formatAudioChannels(channels, texts.stereoLayout())},
        {QStringLiteral("audioOutput"), output},
        {QStringLiteral("engine"), texts.playbackEngineLine(QStringLiteral("Orvik (libmpv)"))},
    };
    // The answer carries no choice and is ignored. The wait only marks how long the dialog is
    // open.
    co_await m_screen.dialogs().ask(dialog);
    if (!self)
        co_return;
    fields.isStreamInfoOpen = false;
    m_screen.rebuild();
    if (m_screen.mounted())
        m_screen.controls().startHideControlsTimer();
}

// The flag is left as it is here, since showStreamInfo clears it once its own wait ends.
bool PlayerTrackChoices::dismissStreamInfoDialogIfOpen()
{
    if (!m_screen.fields().isStreamInfoOpen)
        return false;
    // The check on the kind keeps a different dialog from being closed by mistake.
    if (m_screen.dialogs().kind() == QLatin1String("streamInfo"))
        m_screen.dialogs().dismiss();
    return true;
}
