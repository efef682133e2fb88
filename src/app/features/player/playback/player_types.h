#pragma once

// The values of the player facade: what to open, what the player reports, its tracks. Callers never see
// the engine binding's own types; each track only keeps the engine track it wraps so that selecting it
// hands that very track back.
#include "features/player/engine/engine_state.h"

#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <optional>

enum class PlayerBackendKind { libmpv };

struct PlayerConfiguration {
    static QString defaultTitle() { return QStringLiteral("Orvik Player"); }

    // The engine title; none gives the default title.
    std::optional<QString> title;
    // No picture and no sound: for checks and measurements that run without a display.
    bool headless = false;
};

struct Media {
    QString url;
    // Sent on every request the engine makes for this file, in this order.
    QList<QPair<QString, QString>> httpHeaders;
    // The fields below travel with the request for the caller's diagnostics; the engine ignores them.
    std::optional<int> bufferMinMs;
    std::optional<int> bufferMaxMs;
    bool isLive = false;
    std::optional<int> connectTimeoutMs;
    std::optional<int> readTimeoutMs;
};

struct VideoTrack {
    QString id;
    QString title;
    QString language;
    QString codec;
    QString decoder;
    std::optional<double> fps;
    std::optional<EngineTrack> engineTrack;
};

struct AudioTrack {
    QString id;
    QString title;
    QString language;
    QString codec;
    QString decoder;
    QString channels;
    std::optional<int> channelscount;
    std::optional<int> audiochannels;
    std::optional<EngineTrack> engineTrack;
};

struct SubtitleTrack {
    QString id;
    QString title;
    QString language;
    QString codec;
    QString decoder;
    std::optional<EngineTrack> engineTrack;

    // The pseudo track that turns subtitles off.
    static SubtitleTrack off() { return SubtitleTrack{QStringLiteral("no"), {}, {}, {}, {}, std::nullopt}; }
};

struct Tracks {
    QList<VideoTrack> video;
    QList<AudioTrack> audio;
    QList<SubtitleTrack> subtitle;
};

struct CurrentTrack {
    VideoTrack video;
    AudioTrack audio;
    SubtitleTrack subtitle;
};

struct AudioParams {
    QString hrChannels;
    QString channels;
    std::optional<int> channelCount;
};

// This engine reports neither audio diagnostics nor a seekable live window: both stay empty.
struct AudioDiagnostics {
    bool operator==(const AudioDiagnostics &) const = default;
};
struct LivePlaybackWindow {
    bool operator==(const LivePlaybackWindow &) const = default;
};

struct PlayerState {
    bool playing = false;
    bool buffering = false;
    // Reported by other backends; always false with libmpv.
    bool ready = false;
    bool renderedFirstFrame = false;
    bool viewAttached = false;
    std::chrono::milliseconds position{0};
    // Buffered time ahead.
    std::chrono::milliseconds buffer{0};
    std::chrono::milliseconds duration{0};
    // 100 is full volume.
    double volume = 100;
    Tracks tracks;
    CurrentTrack track;
    AudioParams audioParams;
    AudioDiagnostics audioDiagnostics;
    LivePlaybackWindow liveWindow;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<QString> playbackState;
    // The engine's last error since the last open.
    std::optional<QString> error;
};
