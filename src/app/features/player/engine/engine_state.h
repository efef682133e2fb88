#pragma once

// What the engine player reports, kept up to date from the engine's events so that reading it never
// asks the engine anything.
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

struct EngineTrack {
    // "video", "audio" or "sub".
    QString type;
    // The engine's ids are texts; "auto" and "no" are its pseudo tracks.
    QString id;
    QString title;
    QString language;
    QString codec;
    QString decoder;
    std::optional<double> fps;
    QString channels;
    std::optional<int> channelCount;
    bool selected = false;

    bool operator==(const EngineTrack &) const = default;
};

struct EngineAudioParams {
    QString hrChannels;
    QString channels;
    std::optional<int> channelCount;

    bool operator==(const EngineAudioParams &) const = default;
};

struct EngineState {
    bool playing = false;
    bool buffering = false;
    bool completed = false;
    std::chrono::milliseconds position{0};
    std::chrono::milliseconds buffer{0};
    std::chrono::milliseconds duration{0};
    double volume = 100;
    // Each list starts with the "auto" and "no" pseudo tracks, then the stream's own in engine order.
    QList<EngineTrack> videoTracks;
    QList<EngineTrack> audioTracks;
    QList<EngineTrack> subtitleTracks;
    EngineTrack currentAudio;
    EngineTrack currentSubtitle;
    EngineAudioParams audioParams;
    std::optional<int> width;
    std::optional<int> height;
    QString subtitleText;
    QString secondarySubtitleText;
};
