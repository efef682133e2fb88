#pragma once

// The audio and subtitle choices of the player: the profile's preferred languages and how a track is
// recognised as one of them, which track really plays, and the labels of the track dialogs.
#include "features/player/playback/player_types.h"
#include "l10n/app_localizations.h"

#include <QString>
#include <QStringList>

#include <optional>

class TrackRules {
public:
    TrackRules() = delete;

    // "default", "off" or a two-letter code; what is not recognised is "off" for subtitles and
    // "default" for audio.
    static QString normalizeLanguagePreference(const QString &stored, bool isSubtitlePreference);
    static QStringList languageTokens(const QString &code);
    static QString normalizeLanguageText(const QString &text);
    // Tokens of one or two characters match whole words only.
    static bool containsLanguageToken(const QString &normalizedText, const QString &token);
    static bool matchesLanguagePreference(const QString &language, const QString &preference, const QString &title);

    // Empty, "auto" or "no": the engine's pseudo tracks.
    static bool isPlaceholderTrackId(const QString &id);
    static AudioTrack resolveActiveAudioTrack(const PlayerState &state);
    static VideoTrack resolveActiveVideoTrack(const PlayerState &state);
    static std::optional<double> resolveActiveVideoFps(const PlayerState &state);

    static std::optional<QString> cleanTrackTitle(const QString &title);
    // The two-letter code of a language text ("fre", "pt-BR" gives "pt"), none when it names none.
    static std::optional<QString> toLanguageCode(const QString &language);
    static QString languageDisplayName(const AppLocalizations &l10n, const QString &code);
    static QString formatTrackLabel(const AppLocalizations &l10n, const QString &id, bool isSubtitle,
                                    const QString &language, const QString &title);
    static std::optional<QString> formatTrackSecondary(const AppLocalizations &l10n, const QString &language,
                                                       const QString &title);
    // Lower case, runs of anything but a-z and 0-9 as one blank, trimmed.
    static QString normalizeForCompare(const QString &text);

    // Both actions are offered unless a live stream lacks the tracks to choose from.
    static bool shouldShowAudioTrackAction(bool isLive, const PlayerState &state);
    static bool shouldShowSubtitleTrackAction(bool isLive, const PlayerState &state);
};
