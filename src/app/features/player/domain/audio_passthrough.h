#pragma once

// Whether the current audio track may go to the audio device undecoded (S/PDIF or HDMI passthrough).
#include <QString>

#include <optional>

// The canonical codec name of a track from its codec, decoder, title and id, in that order; "unknown"
// when nothing tells.
QString detectCanonicalAudioCodec(const std::optional<QString> &codec, const std::optional<QString> &decoder = {},
                                  const std::optional<QString> &title = {}, const std::optional<QString> &id = {});

struct AudioPassthroughDecision {
    bool enabled = false;
    QString codec = QStringLiteral("unknown");

    static AudioPassthroughDecision forCodec(const QString &canonicalCodec);
    // The value of libmpv's "audio-spdif" that applies this decision.
    QString spdifCodecs() const;

    bool operator==(const AudioPassthroughDecision &) const = default;
};
