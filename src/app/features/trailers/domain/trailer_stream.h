#pragma once

// The direct media addresses a trailer plays from: the main picture (video-only with a separate audio,
// or muxed) and an optional lighter alternative for the muted inline preview.
#include <QString>

#include <optional>

struct TrailerStream {
    QString videoUrl;
    std::optional<QString> lightVideoUrl;
    std::optional<QString> lightAudioUrl;
    bool hasAudio = false;
    std::optional<QString> audioUrl;

    bool operator==(const TrailerStream &) const = default;
};
