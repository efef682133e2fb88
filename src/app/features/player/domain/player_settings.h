#pragma once

// What the player reads before it opens a stream: the configured buffer sizes, the picture display
// mode, and which playback backend plays (libmpv on this platform, whatever the inputs).
#include "l10n/app_localizations.h"

#include <QString>

#include <optional>

class PreferencesStore;

struct ConfiguredPlayerBuffer {
    static constexpr int kDefaultMinMs = 30000;
    static constexpr int kDefaultMaxMs = 60000;

    int minMs = kDefaultMinMs;
    int maxMs = kDefaultMaxMs;

    // Each value rounded (halves away from zero) and clamped on its own; the minimum may exceed the maximum,
    // which only the diagnostics see with libmpv.
    static ConfiguredPlayerBuffer read(const PreferencesStore &preferences);
    bool operator==(const ConfiguredPlayerBuffer &) const = default;
};

enum class VideoDisplayMode { original, stretch };

class VideoDisplayModes {
public:
    VideoDisplayModes() = delete;
    static constexpr const char *kStorageKey = "player_video_display_mode";

    // The member whose name equals the text exactly; `original` for anything else.
    static VideoDisplayMode fromStorageValue(const std::optional<QString> &value);
    static QString storageValue(VideoDisplayMode mode);
    // "Ratio d'origine" / "Original ratio", "Étendre à l'écran" / "Stretch to screen".
    static QString label(const AppLocalizations &l10n, VideoDisplayMode mode);
};

enum class AndroidPlayerBackend { exoPlayer, libmpv };
enum class PlayerBackendDecisionReason { nonAndroid };

struct PlayerBackendDecision {
    AndroidPlayerBackend backend = AndroidPlayerBackend::libmpv;
    PlayerBackendDecisionReason reason = PlayerBackendDecisionReason::nonAndroid;
    bool operator==(const PlayerBackendDecision &) const = default;
};

class PlayerBackendDecisionPolicy {
public:
    PlayerBackendDecisionPolicy() = delete;
    static PlayerBackendDecision decide(bool compatibilityMode, const QString &streamUrl, bool remoteCompatibilityMode);
};
