#pragma once

// The three-way reconciliation of an M3U source's guide URL with the backend's copy. Per source the
// device remembers the last guide URL that it and the backend are known to share (the agreed base), so
// that a pull can tell which side changed: the device's change is pushed, the backend's is applied, and
// without a base the backend wins. Xtream sources take no part: their guide address comes from their
// credentials.
#include <QJsonValue>
#include <QString>

#include <optional>

class PreferencesStore;

enum class EpgUrlPullAction { none, agree, apply, pushLocal };

struct EpgUrlPullDecision {
    EpgUrlPullAction action = EpgUrlPullAction::none;
    std::optional<QString> url;

    bool operator==(const EpgUrlPullDecision &) const = default;
};

class PlaylistEpgUrlSync {
public:
    struct Base {
        bool present = false;
        std::optional<QString> url;
    };

    explicit PlaylistEpgUrlSync(PreferencesStore &preferences);

    static bool appliesTo(const QString &type);
    Base baseOf(qint64 playlistId) const;
    void agree(qint64 playlistId, const std::optional<QString> &url);
    // The value of a push body's "epgUrl": a text, or null to clear the backend's.
    void agree(qint64 playlistId, const QJsonValue &sent);
    // Makes the URL before an edit the base when there is none, so that the edit counts as the device's.
    void beforeLocalEdit(qint64 playlistId, const std::optional<QString> &currentEpgUrl);
    void forget(qint64 playlistId);
    // The "epgUrl" entry of a push body; none: the body carries no "epgUrl".
    std::optional<QJsonValue> pushEntry(const std::optional<QString> &epgUrl, qint64 playlistId, const QString &type) const;
    EpgUrlPullDecision onPull(const std::optional<QString> &deviceUrl, qint64 playlistId, bool pulledHasKey,
                              const std::optional<QString> &pulledUrl, const QString &type) const;

private:
    PreferencesStore &m_preferences;
};
