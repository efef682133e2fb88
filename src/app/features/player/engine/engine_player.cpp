/*
 * Drives one libmpv core through its client API and mirrors what the engine reports into m_state.
 * Requests made with command() and setText() wait in m_requests under a number until the engine's
 * reply reaches answer(). The pump's wakeUp signal starts drainEvents(), which hands events to
 * handle(); property changes update m_raw or m_state, and publish() derives the rest and emits the
 * signals. The video track stays off until attachVideoOutput() runs. dispose() answers the waiting
 * requests, lets go of the core and makes later commands throw.
 */
#include "features/player/engine/engine_player.h"

#include "core/concurrency/worker_future.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "core/utils/clock.h"
#include "core/utils/freed_memory_release.h"
#include "core/utils/source_login_address.h"
#include "features/player/engine/engine_core.h"
#include "features/player/engine/engine_errors.h"
#include "features/player/engine/engine_node.h"

#include <QDir>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

#include <QCoro/QCoroFuture>

#include <climits>
#include <cmath>

namespace {

const QString kCategory = QStringLiteral("PLAYER");

// The answer given to requests still waiting when the player is disposed.
constexpr int kDisposedStatus = INT_MIN;
constexpr quint64 kLoadHookId = 1;
constexpr int kLoadHookPriority = 50;
// Bounds both m_headersByUrl and m_storedByWire; the ninth entry pushes out the oldest.
constexpr std::size_t kRememberedHeaderSets = 8;
// How long before its engine's failed open a status line still belongs to it.
constexpr std::chrono::milliseconds kHttpStatusReach{1000};

// These ids go to mpv_observe_property as user data and come back in reply_userdata, where
// handlePropertyChange casts them to this enum again.
enum ObservedProperty : quint64 {
    kPause = 1,
    kTimePos,
    kDuration,
    kVolume,
    kCoreIdle,
    kPausedForCache,
    kDemuxerCacheTime,
    kAudioParams,
    kVideoParams,
    kTrackList,
    kEofReached,
    kSubText,
    kSecondarySubText,
    kAid,
    kSid,
};

// The format decides the type behind the event's data pointer: int for a flag, double, char
// pointer or mpv_node. It must match the reader that handlePropertyChange uses for the same id, or
// the memory is read as the wrong type.
struct Observed {
    ObservedProperty id;
    const char *name;
    mpv_format format;
};

constexpr Observed kObserved[] = {
    {kPause, "pause", MPV_FORMAT_FLAG},
    {kTimePos, "time-pos", MPV_FORMAT_DOUBLE},
    {kDuration, "duration", MPV_FORMAT_DOUBLE},
    {kVolume, "volume", MPV_FORMAT_DOUBLE},
    {kCoreIdle, "core-idle", MPV_FORMAT_FLAG},
    {kPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG},
    {kDemuxerCacheTime, "demuxer-cache-time", MPV_FORMAT_DOUBLE},
    {kAudioParams, "audio-params", MPV_FORMAT_NODE},
    {kVideoParams, "video-params", MPV_FORMAT_NODE},
    {kTrackList, "track-list", MPV_FORMAT_NODE},
    {kEofReached, "eof-reached", MPV_FORMAT_FLAG},
    {kSubText, "sub-text", MPV_FORMAT_STRING},
    {kSecondarySubText, "secondary-sub-text", MPV_FORMAT_STRING},
    {kAid, "aid", MPV_FORMAT_STRING},
    {kSid, "sid", MPV_FORMAT_STRING},
};

// Both parts are text because setOptions passes them to mpv_set_option_string, which parses the
// value itself.
struct Option {
    const char *name;
    const char *value;
};

// Every engine player of the program starts with these, in this order.
constexpr Option kSharedOptions[] = {
    {"idle", "yes"},
    {"pause", "yes"},
    {"keep-open", "yes"},
    {"audio-display", "no"},
    {"network-timeout", "5"},
    {"scale", "bilinear"},
    {"dscale", "bilinear"},
    {"dither", "no"},
    {"cache", "yes"},
    {"cache-on-disk", "yes"},
    {"hr-seek", "yes"},
    {"hr-seek-framedrop", "no"},
    {"correct-downscaling", "no"},
    {"linear-downscaling", "no"},
    {"sigmoid-upscaling", "no"},
    {"hdr-compute-peak", "no"},
    {"subs-fallback", "yes"},
    {"subs-with-matching-audio", "yes"},
    {"osc", "no"},
    {"osd-level", "0"},
};

// The null video output is only the starting value: attachVideoOutput replaces it with libmpv when
// a view shows the picture, and a headless player keeps it. Both demuxer limits are 32 MiB (32 *
// 1024 * 1024 = 33554432 bytes).
constexpr Option kCacheOptions[] = {
    {"demuxer-max-bytes", "33554432"},
    {"demuxer-max-back-bytes", "33554432"},
    {"vo", "null"},
    {"demuxer-lavf-o", "seg_max_retry=5,strict=experimental,allowed_extensions=ALL,"
                       "protocol_whitelist=[udp,rtp,tcp,tls,data,file,http,https,crypto]"},
    // The view draws the subtitles.
    {"sub-ass", "no"},
    {"sub-visibility", "no"},
    {"secondary-sub-visibility", "no"},
    {"mute", "no"},
};

// Nothing outside the program takes part in playback: no user configuration or scripts, no key
// bindings, and never an outside downloader that would receive addresses with credentials.
constexpr Option kIsolationOptions[] = {
    {"config", "no"},
    {"load-scripts", "no"},
    {"ytdl", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"terminal", "no"},
};

// Options that this libmpv may not know; their absence changes nothing we rely on.
bool isOptional(const char *name)
{
    // setOptions forgives these names only for MPV_ERROR_OPTION_NOT_FOUND; a known option that
    // refuses its value still throws.
    return qstrcmp(name, "subs-fallback") == 0 || qstrcmp(name, "osc") == 0;
}

// Error lines of these modules are what the failure classification and audio recovery read.
bool isReportedError(const QString &prefix, const QString &text)
{
    static const QStringList kModules{QStringLiteral("file"), QStringLiteral("vd"), QStringLiteral("ad"),
                                      QStringLiteral("cplayer"), QStringLiteral("stream")};
    if (kModules.contains(prefix))
        return true;
    // Other error lines of ffmpeg are still written to the diagnostics log, but they are not
    // emitted as errorText.
    return prefix == QLatin1String("ffmpeg") && text.startsWith(QLatin1String("tcp:"));
}

// The status of a refused request is only in this warning line of the network layer; the error lines
// that follow it ("Failed to open ...") do not carry it.
bool isHttpStatusLine(const QString &prefix, const QString &text)
{
    return prefix == QLatin1String("ffmpeg") && text.startsWith(QLatin1String("http: HTTP error"));
}

// Redacting a line costs more than the engine takes to write the next one; one worker writes them in order.
void writeToDiagnostics(QString line)
{
    struct Writer {
        Writer() { pool.setMaxThreadCount(1); }
        QThreadPool pool;
    };
    static Writer writer;
    runOnWorker(&writer.pool, [line = std::move(line)] { diagnostics().warning(kCategory, line); });
}

// Properties that describe the loaded file rather than the player.
bool isFileProperty(ObservedProperty id)
{
    // Pause, volume, core-idle, paused-for-cache and the aid and sid selections are not listed, so
    // their changes are taken even between two files.
    switch (id) {
    case kTimePos:
    case kDuration:
    case kDemuxerCacheTime:
    case kAudioParams:
    case kVideoParams:
    case kTrackList:
    case kEofReached:
    case kSubText:
    case kSecondarySubText:
        return true;
    default:
        return false;
    }
}

// Rounds to the nearest millisecond instead of cutting off: 12.3456 s becomes 12346 ms.
std::chrono::milliseconds fromSeconds(double seconds)
{
    return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

// Stands for a choice rather than a stream; its id is the word the engine itself uses for that
// choice, "auto" or "no".
EngineTrack pseudoTrack(const QString &type, const QString &id)
{
    EngineTrack track;
    track.type = type;
    track.id = id;
    return track;
}

// The result starts with "auto" at index 0 and "no" at index 1, an order selectedTrack relies on,
// and is never empty. For audio, a file with video 1, audio 1 and audio 2 gives auto, no, 1, 2.
QList<EngineTrack> withPseudoTracks(const QString &type, const QList<EngineTrack> &tracks)
{
    QList<EngineTrack> list{pseudoTrack(type, QStringLiteral("auto")), pseudoTrack(type, QStringLiteral("no"))};
    for (const EngineTrack &track : tracks)
        if (track.type == type)
            list.append(track);
    return list;
}

// Keeps a value the engine did not report apart from a reported 0.
std::optional<int> optionalInt(const QVariant &value)
{
    return value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt;
}

// A node that is not a list, such as the invalid QVariant of an absent property, gives no tracks.
// Missing text entries become empty strings, while a missing frame rate or channel count leaves
// its field untouched or empty.
QList<EngineTrack> parseTracks(const QVariant &node)
{
    QList<EngineTrack> tracks;
    for (const QVariant &entry : node.toList()) {
        const QVariantMap map = entry.toMap();
        EngineTrack track;
        track.type = map.value(QStringLiteral("type")).toString();
        track.id = map.value(QStringLiteral("id")).toString();
        track.title = map.value(QStringLiteral("title")).toString();
        track.language = map.value(QStringLiteral("lang")).toString();
        track.codec = map.value(QStringLiteral("codec")).toString();
        track.decoder = map.value(QStringLiteral("decoder-desc")).toString();
        if (const QVariant fps = map.value(QStringLiteral("demux-fps")); fps.isValid())
            track.fps = fps.toDouble();
        track.channels = map.value(QStringLiteral("demux-channels")).toString();
        track.channelCount = optionalInt(map.value(QStringLiteral("demux-channel-count")));
        track.selected = map.value(QStringLiteral("selected")).toBool();
        tracks.append(track);
    }
    return tracks;
}

// The track the engine plays; the "no" pseudo track when the selection is off, else "auto" while the
// engine has chosen nothing yet.
EngineTrack selectedTrack(const QList<EngineTrack> &list, const QString &selection)
{
    for (const EngineTrack &track : list)
        if (track.selected)
            return track;
    // Needs a list made by withPseudoTracks, where both indexes exist. With nothing selected, an
    // aid of "no" gives index 1; an empty aid or any other text gives index 0.
    return selection == QLatin1String("no") ? list.at(1) : list.at(0);
}

// Only the command's name enters the label, so the address given to loadfile does not end up in an
// EngineError's text. The arguments must not be empty, since constFirst() needs an element.
QString describeArguments(const QStringList &arguments)
{
    return QStringLiteral("Engine command ") + arguments.constFirst();
}

} // namespace

// Options are set before mpv_initialize because some of them, such as config and load-scripts,
// take effect during start-up. A throw from here skips the destructor, and the core is then let go
// by the m_core member.
EnginePlayer::EnginePlayer(Options options, QObject *parent)
    : QObject(parent)
    , m_core(EngineCore::create())
    , m_outputKind(options.output)
    , m_attached(std::make_shared<QPromise<bool>>())
{
    m_attached->start();
    // Shows a volume until the engine reports its own; 100 when the options name none.
    m_state.volume = options.volume.value_or(100);
    setOptions(options);
    if (const int status = mpv_initialize(m_core->handle()); status < 0)
        throw EngineError(QStringLiteral("libmpv could not start a player"), status);
    observeProperties();
    // Fills the lists before the first event, so a reader finds the two pseudo tracks and a
    // current track even when nothing was ever loaded.
    m_state.videoTracks = withPseudoTracks(QStringLiteral("video"), {});
    m_state.audioTracks = withPseudoTracks(QStringLiteral("audio"), {});
    m_state.subtitleTracks = withPseudoTracks(QStringLiteral("sub"), {});
    m_state.currentAudio = m_state.audioTracks.constFirst();
    m_state.currentSubtitle = m_state.subtitleTracks.constFirst();

    m_output = new EngineVideoOutput(m_core, this);
    connect(m_core->pump(), &EngineEventPump::wakeUp, this, &EnginePlayer::drainEvents);
    connect(m_output, &EngineVideoOutput::renderContextReady, this, &EnginePlayer::attachVideoOutput);
    connect(m_core->pump(), &EngineEventPump::renderContextParked, m_output, &EngineVideoOutput::renderContextParked);
    connect(m_output, &EngineVideoOutput::fitChanged, this, &EnginePlayer::applyFit);
    // The output can still signal after dispose(), when m_core is null and setText() would
    // dereference it; hence the check.
    connect(m_output, &EngineVideoOutput::backgrounded, this, [this] {
        if (!m_disposed)
            setText(QStringLiteral("pause"), QStringLiteral("yes"));
    });
    // A headless player has no view whose render context could announce itself, so it attaches at
    // once.
    if (m_outputKind == Options::Output::headless)
        attachVideoOutput();
}

// dispose() throws on a second call, so a player already disposed must skip it. The returned task
// is dropped: destruction does not wait for the engine to shut down.
EnginePlayer::~EnginePlayer()
{
    if (!m_disposed)
        dispose();
}

void EnginePlayer::setOptions(const Options &options)
{
    mpv_handle *handle = m_core->handle();
    const auto set = [handle](const char *name, const QByteArray &value) {
        const int status = mpv_set_option_string(handle, name, value.constData());
        // Any other refused option throws and ends the construction, so a player never runs with a
        // setting silently missing.
        if (status < 0 && !(status == MPV_ERROR_OPTION_NOT_FOUND && isOptional(name)))
            throw EngineError(QStringLiteral("Engine option %1").arg(QLatin1String(name)), status);
    };
    // No video track until a video output is attached.
    set("vid", "no");
    for (const Option &option : kSharedOptions)
        set(option.name, option.value);
    if (!options.title.isEmpty())
        set("title", options.title.toUtf8());
    for (const Option &option : kCacheOptions)
        set(option.name, option.value);
    // The disk cache needs a folder; its files are unlinked as soon as they are open.
    set("cache-dir", QDir::tempPath().toUtf8());
    for (const Option &option : kIsolationOptions)
        set(option.name, option.value);
    if (options.volume)
        set("volume", QByteArray::number(*options.volume));
    // Headless and output-less players stay silent, whatever their volume.
    if (options.output != Options::Output::view)
        set("ao", "null");
}

void EnginePlayer::observeProperties()
{
    mpv_handle *handle = m_core->handle();
    // The engine answers an observation with the current value first and then reports changes, so
    // the state fills without a separate read.
    for (const Observed &property : kObserved)
        mpv_observe_property(handle, property.id, property.name, property.format);
    // Warnings too, for the HTTP status lines; the other warnings are dropped as they arrive.
    mpv_request_log_messages(handle, "warn");
    // The hook makes the engine hold each load until mpv_hook_continue is called, which gives
    // applyRequestHeaders time to set the headers for that very address.
    mpv_hook_add(handle, kLoadHookId, "on_load", kLoadHookPriority);
}

void EnginePlayer::drainEvents()
{
    // Held for the whole loop: a listener may dispose the player while its events are read.
    const std::shared_ptr<EngineCore> core = m_core;
    // One wake-up may stand for several events, so the queue is read until it is empty. The zero
    // timeout keeps the thread from blocking, and an event is handled before the next
    // mpv_wait_event call, which invalidates its data.
    while (!m_disposed) {
        const mpv_event *event = mpv_wait_event(core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        handle(*event);
    }
}

void EnginePlayer::handle(const mpv_event &event)
{
    // Replies are matched by reply_userdata to the number that command() or setText() sent; the
    // event's error is the status, 0 or above for success.
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
        answer(event.reply_userdata, event.error);
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event);
        break;
    case MPV_EVENT_LOG_MESSAGE:
        handleLogMessage(event);
        break;
    case MPV_EVENT_HOOK:
        applyRequestHeaders(static_cast<const mpv_event_hook *>(event.data)->id);
        break;
    // The new file has begun, so reports of file properties belong to it and are let through
    // again. The end-of-file flag of the previous file is cleared here too, for a file that starts
    // without open().
    case MPV_EVENT_START_FILE: {
        const EngineState before = m_state;
        m_betweenFiles = false;
        m_releaseAfterRestart = true;
        m_raw.fileActive = true;
        m_raw.eofReached = false;
        publish(before);
        break;
    }
    // Tracks and position stay as they are; only fileActive changes, so an idle core without a
    // file no longer counts as buffering.
    case MPV_EVENT_END_FILE: {
        const EngineState before = m_state;
        m_raw.fileActive = false;
        publish(before);
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        emit fileLoaded();
        break;
    // This event also follows a seek. The exchange lets only the first one after a file's start
    // ask for the release, while playbackRestarted is emitted for each.
    case MPV_EVENT_PLAYBACK_RESTART:
        // By the first frame of a file the engine has freed what the file before it held.
        if (std::exchange(m_releaseAfterRestart, false))
            FreedMemoryRelease::requestSoon();
        emit playbackRestarted();
        break;
    default:
        break;
    }
}

void EnginePlayer::handlePropertyChange(const mpv_event &event)
{
    const auto *property = static_cast<const mpv_event_property *>(event.data);
    // An unavailable property arrives with MPV_FORMAT_NONE. The readers below then give false, 0,
    // empty text or an invalid QVariant, so the state falls back to blank values instead of
    // keeping old ones.
    const bool present = property->format != MPV_FORMAT_NONE && property->data;
    const auto flag = [&] { return present && *static_cast<const int *>(property->data) != 0; };
    const auto seconds = [&] { return present ? *static_cast<const double *>(property->data) : 0.0; };
    const auto text = [&] {
        return present ? QString::fromUtf8(*static_cast<char *const *>(property->data)) : QString();
    };
    const auto node = [&] {
        return present ? engineNodeToVariant(*static_cast<const mpv_node *>(property->data)) : QVariant();
    };

    const auto id = ObservedProperty(event.reply_userdata);
    // forgetLoadedFile sets m_betweenFiles and the next start-file event clears it; in between, a
    // late time-pos of the old file would otherwise undo the reset.
    if (m_betweenFiles && isFileProperty(id))
        return;
    // The copy must be taken before the switch writes to m_state, since publish() finds changes by
    // comparing against it.
    const EngineState before = m_state;
    switch (id) {
    case kPause:
        m_raw.pause = flag();
        break;
    case kTimePos:
        m_state.position = fromSeconds(seconds());
        break;
    case kDuration:
        m_state.duration = fromSeconds(seconds());
        break;
    case kVolume:
        // Unlike the other numbers, an absent volume keeps the last one, as 0.0 would show the
        // player as muted.
        if (present)
            m_state.volume = seconds();
        break;
    case kCoreIdle:
        m_raw.coreIdle = flag();
        break;
    case kPausedForCache:
        m_raw.pausedForCache = flag();
        break;
    case kDemuxerCacheTime:
        m_state.buffer = fromSeconds(seconds());
        break;
    case kAudioParams: {
        // With no audio parameters the map is empty, so the texts become empty and the channel
        // count is unset.
        const QVariantMap params = node().toMap();
        m_state.audioParams.hrChannels = params.value(QStringLiteral("hr-channels")).toString();
        m_state.audioParams.channels = params.value(QStringLiteral("channels")).toString();
        m_state.audioParams.channelCount = optionalInt(params.value(QStringLiteral("channel-count")));
        break;
    }
    case kVideoParams: {
        const QVariantMap params = node().toMap();
        m_state.width = optionalInt(params.value(QStringLiteral("w")));
        m_state.height = optionalInt(params.value(QStringLiteral("h")));
        break;
    }
    case kTrackList:
        m_raw.tracks = parseTracks(node());
        break;
    case kEofReached:
        m_raw.eofReached = flag();
        break;
    case kSubText:
        m_state.subtitleText = text();
        break;
    case kSecondarySubText:
        m_state.secondarySubtitleText = text();
        break;
    case kAid:
        m_raw.aid = text();
        break;
    case kSid:
        m_raw.sid = text();
        break;
    }
    publish(before);
}

// Derives the public state from m_raw, then emits. The derived fields are all written before the
// first signal, so a listener that reads the state sees playing, buffering, completed and the
// tracks agree with each other.
void EnginePlayer::publish(const EngineState &before)
{
    m_state.playing = !m_raw.pause && !m_raw.eofReached;
    m_state.completed = m_raw.eofReached;
    // An idle core means waiting only when it should be playing a file. Core idle, not paused and
    // a file active gives true; the same with pause set gives false unless the engine itself
    // paused for its cache. The end of a file always gives false.
    m_state.buffering =
        !m_raw.eofReached && (m_raw.pausedForCache || (m_raw.coreIdle && !m_raw.pause && m_raw.fileActive));
    // At the end of a file only the pseudo tracks are left, as for a player that has nothing loaded.
    const QList<EngineTrack> tracks = m_raw.eofReached ? QList<EngineTrack>() : m_raw.tracks;
    m_state.videoTracks = withPseudoTracks(QStringLiteral("video"), tracks);
    m_state.audioTracks = withPseudoTracks(QStringLiteral("audio"), tracks);
    m_state.subtitleTracks = withPseudoTracks(QStringLiteral("sub"), tracks);
    m_state.currentAudio = selectedTrack(m_state.audioTracks, m_raw.aid);
    m_state.currentSubtitle = selectedTrack(m_state.subtitleTracks, m_raw.sid);

    if (m_state.playing != before.playing)
        emit playingChanged(m_state.playing);
    if (m_state.buffering != before.buffering)
        emit bufferingChanged(m_state.buffering);
    if (m_state.completed != before.completed)
        emit completedChanged(m_state.completed);
    if (m_state.position != before.position)
        emit positionChanged(m_state.position);
    if (m_state.buffer != before.buffer)
        emit bufferChanged(m_state.buffer);
    if (m_state.duration != before.duration)
        emit durationChanged(m_state.duration);
    // Sent on every call, even when none of the comparisons above differ, because tracks, size,
    // subtitle texts and volume have no signal of their own here.
    emit stateChanged();
}

void EnginePlayer::handleLogMessage(const mpv_event &event)
{
    const auto *message = static_cast<const mpv_event_log_message *>(event.data);
    const QString prefix = QString::fromUtf8(message->prefix);
    QString text = QString::fromUtf8(message->text).trimmed();
    // The engine names the address it opened: the password it was given stays inside it.
    for (const auto &[wire, stored] : m_storedByWire)
        text.replace(wire, stored);
    // libmpv's levels grow with detail, so this takes in fatal lines as well as errors.
    const bool isError = message->log_level <= MPV_LOG_LEVEL_ERROR;
    if (!isError && !isHttpStatusLine(prefix, text))
        return;
    const qint64 now = Clock::system().nowMs();
    // Folding limits only what is written. A repeated error still goes on below and is emitted
    // again.
    if (m_logFold.admit(prefix, text, now))
        writeToDiagnostics(QStringLiteral("[Player] [%1] %2").arg(prefix, text));
    if (!isError) {
        // The network layer's lines go to one engine of the process, not always to the one that made the
        // request: a status counts only when this engine's own open fails right after it.
        m_pendingHttpStatus = {SensitiveDataRedactor::redactText(text), now};
        return;
    }
    if (!isReportedError(prefix, text))
        return;
    // Any reported error uses up the pending status, whether or not it matches. A status at 5000
    // ms is emitted for a "Failed to open" line at 5400; at 6200 it is 1200 ms old and is dropped.
    // When it counts, it is emitted before the failure line itself.
    if (const auto pending = std::exchange(m_pendingHttpStatus, std::nullopt);
        pending && text.startsWith(QLatin1String("Failed to open")) &&
        now - pending->second <= kHttpStatusReach.count())
        emit errorText(pending->first);
    emit errorText(text);
}

// Runs while the engine holds the load. It reads the address about to be opened and sets the
// header fields remembered for it by open().
void EnginePlayer::applyRequestHeaders(quint64 hookId)
{
    mpv_handle *handle = m_core->handle();
    // Null when the property cannot be read; the address is then empty. The string belongs to
    // libmpv's allocator and must go back through mpv_free, which accepts null.
    char *opened = mpv_get_property_string(handle, "stream-open-filename");
    const QString url = opened ? QString::fromUtf8(opened) : QString();
    mpv_free(opened);
    QStringList fields;
    // Searched from the newest, so when one address was opened twice with different headers the
    // later set is used.
    for (auto it = m_headersByUrl.rbegin(); it != m_headersByUrl.rend(); ++it) {
        if (it->first != url)
            continue;
        for (const auto &[name, value] : it->second)
            fields.append(name + QStringLiteral(": ") + value);
        break;
    }
    // A node list, so values with commas (browser User-Agents, cookies) stay whole.
    EngineStringListNode list(fields);
    if (const int status = mpv_set_property(handle, "http-header-fields", MPV_FORMAT_NODE, list.node()); status < 0)
        diagnostics().warning(
            kCategory,
            QStringLiteral("[Player] request headers not set: %1").arg(QString::fromUtf8(mpv_error_string(status))));
    // Must be reached on every path, also after a failed property set, or the load would stay held
    // forever.
    mpv_hook_continue(handle, hookId);
}

void EnginePlayer::attachVideoOutput()
{
    // The render context can become ready again with a later view; only the first time counts. A
    // player with output none never attaches, so its m_attached is answered with false by
    // dispose().
    if (m_disposed || m_videoAttached || m_outputKind == Options::Output::none)
        return;
    std::vector<PendingRequest> requests;
    if (m_outputKind == Options::Output::view) {
        // The output is set before the video track is switched on, so the track does not start
        // against the null output.
        requests.push_back(setText(QStringLiteral("vo"), QStringLiteral("libmpv")));
        requests.push_back(setText(QStringLiteral("hwdec"), QStringLiteral("auto")));
    }
    requests.push_back(setText(QStringLiteral("vid"), QStringLiteral("auto")));
    // Must be set before applyFit(), which returns early without it.
    m_videoAttached = true;
    applyFit();
    m_attached->addResult(true);
    m_attached->finish();
    emit videoOutputAttached();
    // The coroutine takes the requests as a parameter and captures nothing, so they live in its
    // own frame after the lambda object is gone. It only reports failures; a dispose in the
    // meantime is an ordinary end and is not logged.
    [](std::vector<PendingRequest> sent) -> QCoro::Task<> {
        try {
            co_await awaitAll(std::move(sent));
        } catch (const EngineDisposedError &) {
        } catch (const std::exception &error) {
            diagnostics().warning(kCategory, QStringLiteral("[Player] video output not attached"),
                                  QString::fromUtf8(error.what()));
        }
    }(std::move(requests));
}

// Fill gives keepaspect no and panscan 0.0, cover gives yes and 1.0, and any other fit gives yes
// and 0.0. A change before the output is attached does nothing, but attachVideoOutput calls this
// with the fit of that moment. The answers are not awaited, so a refusal goes unreported.
void EnginePlayer::applyFit()
{
    if (m_disposed || !m_videoAttached)
        return;
    const VideoFit fit = m_output->fit();
    setText(QStringLiteral("keepaspect"), fit == VideoFit::fill ? QStringLiteral("no") : QStringLiteral("yes"));
    setText(QStringLiteral("panscan"), fit == VideoFit::cover ? QStringLiteral("1.0") : QStringLiteral("0.0"));
}

// Guards the methods that use m_core, which is null once the player is disposed.
void EnginePlayer::requireLive() const
{
    if (m_disposed)
        throw EngineDisposedError();
}

// Registers a promise under the next number and returns its future. The promise is in the map
// before anything is sent, so a refusal can be answered through the same path as a reply.
EnginePlayer::PendingRequest EnginePlayer::track(const QString &label)
{
    const quint64 id = m_nextRequestId++;
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    PendingRequest request{promise->future(), label};
    m_requests.emplace(id, std::move(promise));
    return request;
}

EnginePlayer::PendingRequest EnginePlayer::command(const QStringList &arguments)
{
    // track() takes this same number and then advances the counter: at 7 the request is stored
    // under 7 and the counter becomes 8. Reading it after track() would send a number that nobody
    // waits for.
    const quint64 id = m_nextRequestId;
    PendingRequest request = track(describeArguments(arguments));
    std::vector<QByteArray> texts;
    for (const QString &argument : arguments)
        texts.push_back(argument.toUtf8());
    // The pointers lead into texts, which must be complete before they are taken and must live
    // until the call returns. libmpv finds the end of the arguments by the null pointer.
    std::vector<const char *> argv;
    for (const QByteArray &text : texts)
        argv.push_back(text.constData());
    argv.push_back(nullptr);
    // A command refused at once gets no reply event, so it is answered here; otherwise its caller
    // would wait until dispose().
    if (const int status = mpv_command_async(m_core->handle(), id, argv.data()); status < 0)
        answer(id, status);
    return request;
}

EnginePlayer::PendingRequest EnginePlayer::setText(const QString &name, const QString &value)
{
    const quint64 id = m_nextRequestId;
    PendingRequest request = track(QStringLiteral("Engine property ") + name);
    const QByteArray key = name.toUtf8();
    const QByteArray text = value.toUtf8();
    // For MPV_FORMAT_STRING libmpv expects a pointer to the char pointer, hence the named variable
    // whose address is passed.
    const char *data = text.constData();
    if (const int status = mpv_set_property_async(m_core->handle(), id, key.constData(), MPV_FORMAT_STRING, &data);
        status < 0)
        answer(id, status);
    return request;
}

void EnginePlayer::answer(quint64 id, int status)
{
    const auto it = m_requests.find(id);
    // A number that is not waiting is ignored, for instance one that was answered already.
    if (it == m_requests.end())
        return;
    const std::shared_ptr<QPromise<int>> promise = it->second;
    // Removed before the promise finishes, so code that runs in response meets a map without this
    // entry and may add requests of its own. The local shared pointer keeps the promise alive
    // meanwhile.
    m_requests.erase(it);
    promise->addResult(status);
    promise->finish();
}

// Waits for the answers in the order given; the requests were sent before this was called. The
// first failure throws, and the answers after it are not looked at. It takes the list by value and
// uses no member, so it can outlast the player.
QCoro::Task<> EnginePlayer::awaitAll(std::vector<PendingRequest> requests)
{
    for (PendingRequest &request : requests) {
        const int status = co_await request.answer;
        // Tested before the general check, since INT_MIN is negative too and would otherwise be
        // reported as an engine error.
        if (status == kDisposedStatus)
            throw EngineDisposedError();
        if (status < 0)
            throw EngineError(request.label, status);
    }
}

// Not a coroutine itself: a disposed player or a missing source throws from the call, not from the
// task. Both checks come before any change, so the file now loaded is left as it was. By the
// return, the requests have been sent, and the task only waits for their answers.
QCoro::Task<> EnginePlayer::open(const QString &address, const EngineHeaders &headers, bool play)
{
    requireLive();
    // The engine is the request: the stored address gets its source's password only here, and a mark
    // of a login no longer stored never leaves as one.
    const std::shared_ptr<const SourceLoginSet> logins = SourceLogins::current();
    if (SourceLoginAddress::namesGoneLogin(address, *logins))
        throw EngineSourceGoneError();
    const QString url = SourceLoginAddress::withLogins(address, *logins);
    // The pair is kept only when a login was put in, so that handleLogMessage can turn the opened
    // address back into the stored one.
    if (url != address) {
        m_storedByWire.emplace_back(url, address);
        if (m_storedByWire.size() > kRememberedHeaderSets)
            m_storedByWire.erase(m_storedByWire.begin());
    }
    // Stored even when the headers are empty: reopening an address without headers must override
    // an older set for it. It has to happen before loadfile, because the load hook looks the
    // address up here.
    m_headersByUrl.emplace_back(url, headers);
    if (m_headersByUrl.size() > kRememberedHeaderSets)
        m_headersByUrl.erase(m_headersByUrl.begin());
    forgetLoadedFile();
    std::vector<PendingRequest> requests;
    // Pausing first keeps the new file from running before the caller's choice is applied; with
    // play false the player simply stays paused.
    requests.push_back(setText(QStringLiteral("pause"), QStringLiteral("yes")));
    requests.push_back(command({QStringLiteral("loadfile"), url, QStringLiteral("replace")}));
    if (play)
        requests.push_back(setText(QStringLiteral("pause"), QStringLiteral("no")));
    return awaitAll(std::move(requests));
}

void EnginePlayer::forgetLoadedFile()
{
    // Until the engine starts the new file, late reports about the previous one are dropped, so the
    // state never shows the old file's position or length for the new one.
    const EngineState before = m_state;
    // Set before publish(), whose listeners may already react to the cleared state. The next
    // start-file event lifts it.
    m_betweenFiles = true;
    m_raw.fileActive = false;
    m_raw.eofReached = false;
    m_raw.tracks.clear();
    m_state.position = m_state.buffer = m_state.duration = std::chrono::milliseconds(0);
    m_state.audioParams = {};
    m_state.width.reset();
    m_state.height.reset();
    m_state.subtitleText.clear();
    m_state.secondarySubtitleText.clear();
    publish(before);
}

QCoro::Task<> EnginePlayer::play()
{
    requireLive();
    return awaitAll({setText(QStringLiteral("pause"), QStringLiteral("no"))});
}

QCoro::Task<> EnginePlayer::pause()
{
    requireLive();
    return awaitAll({setText(QStringLiteral("pause"), QStringLiteral("yes"))});
}

QCoro::Task<> EnginePlayer::playOrPause()
{
    // The engine does the toggling from its own pause value, as m_state may lag behind requests
    // still on their way.
    requireLive();
    return awaitAll({command({QStringLiteral("cycle"), QStringLiteral("pause")})});
}

QCoro::Task<> EnginePlayer::seek(std::chrono::milliseconds position)
{
    requireLive();
    // The engine takes seconds: 83456 ms is sent as "83.456", which keeps the full millisecond
    // precision. QString::number writes a decimal point in every locale.
    const QString seconds = QString::number(double(position.count()) / 1000.0, 'f', 3);
    return awaitAll({command({QStringLiteral("seek"), seconds, QStringLiteral("absolute")})});
}

QCoro::Task<> EnginePlayer::stop()
{
    requireLive();
    std::vector<PendingRequest> requests;
    requests.push_back(command({QStringLiteral("stop")}));
    requests.push_back(command({QStringLiteral("playlist-clear")}));
    return awaitAll(std::move(requests));
}

QCoro::Task<> EnginePlayer::setVolume(double volume)
{
    requireLive();
    return awaitAll({setText(QStringLiteral("volume"), QString::number(volume))});
}

QCoro::Task<> EnginePlayer::setProperty(const QString &name, const QString &value)
{
    requireLive();
    return awaitAll({setText(name, value)});
}

QCoro::Task<> EnginePlayer::runCommand(const QStringList &arguments)
{
    requireLive();
    return awaitAll({command(arguments)});
}

// Before the output is attached the value is held back; afterwards it is set directly. If several
// calls wait for the same property, each one sends its value once the attachment is done.
QCoro::Task<> EnginePlayer::setPropertyOnceAttached(const QString &name, const QString &value)
{
    requireLive();
    if (m_videoAttached)
        return setProperty(name, value);
    // Name and value are parameters by value, because the caller's references may be gone when the
    // wait ends. The QPointer shows whether the player was destroyed in the meantime, and a false
    // result means it was disposed before any output was attached.
    return [](QPointer<EnginePlayer> player, QFuture<bool> attached, QString name, QString value) -> QCoro::Task<> {
        const bool ready = co_await attached;
        if (!ready || !player)
            throw EngineDisposedError();
        co_await player->setProperty(name, value);
    }(QPointer<EnginePlayer>(this), m_attached->future(), name, value);
}

// Ends the player for good: the waiting requests fail, the output is released and the core let go.
// The returned task finishes after the shutdown only when this player was the core's last holder.
QCoro::Task<> EnginePlayer::dispose()
{
    requireLive();
    // Stops the network work at once, even while a view still holds the core.
    const char *stopArguments[] = {"stop", nullptr};
    // Sent directly with number 0 and without a promise, since nobody waits for its reply and the
    // event connection is cut just below.
    mpv_command_async(m_core->handle(), 0, stopArguments);
    // Set before the promises finish, so code that reacts to them is already refused by
    // requireLive().
    m_disposed = true;
    disconnect(m_core->pump(), nullptr, this, nullptr);
    // The map is emptied before the loop, so a change to m_requests during it cannot disturb the
    // iteration.
    for (auto &[id, promise] : std::exchange(m_requests, {})) {
        promise->addResult(kDisposedStatus);
        promise->finish();
    }
    if (!m_videoAttached) {
        m_attached->addResult(false);
        m_attached->finish();
    }
    m_output->release();
    // Fetched while m_core still points at the core; the future stays valid after the reset.
    const QFuture<void> terminated = m_core->terminated();
    // Counted after the output's release and before the reset. If a view or a running
    // drainEvents() still holds the core, its shutdown begins later, so the task below finishes at
    // once instead of waiting for that holder.
    const bool lastHolder = m_core.use_count() == 1;
    m_core.reset();
    if (!lastHolder)
        return []() -> QCoro::Task<> { co_return; }();
    return [](QFuture<void> shutDown) -> QCoro::Task<> { co_await shutDown; }(terminated);
}

// Asks the engine directly instead of using m_state, and blocks until it answers. A property that
// is unknown or has no value gives nullopt, which differs from an empty text.
std::optional<QString> EnginePlayer::readProperty(const QString &name) const
{
    requireLive();
    char *value = mpv_get_property_string(m_core->handle(), name.toUtf8().constData());
    if (!value)
        return std::nullopt;
    const QString text = QString::fromUtf8(value);
    mpv_free(value);
    return text;
}
