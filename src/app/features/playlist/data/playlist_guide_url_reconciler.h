#pragma once

// The guide URL reconciliation as the account sync asks for it: the agreed base kept by
// PlaylistEpgUrlSync, and the push of a device-side change through the source's backend copy.
#include "features/playlist/data/playlist_collaborators.h"

#include <functional>

class PreferencesStore;

class PlaylistGuideUrlReconciler final : public PlaylistGuideUrlSync {
public:
    using PushChange = std::function<QCoro::Task<bool>(PlaylistRecord row)>;

    PlaylistGuideUrlReconciler(PreferencesStore &preferences, PushChange pushChange);

    std::optional<QJsonValue> pushEntry(const std::optional<QString> &epgUrl, qint64 playlistId, const QString &type) override;
    void agree(qint64 playlistId, const QJsonValue &sent) override;
    void beforeLocalEdit(qint64 playlistId, const std::optional<QString> &currentEpgUrl) override;
    void forget(qint64 playlistId) override;
    QCoro::Task<> pushM3uEpgUrlChange(PlaylistRecord row) override;
    PullDecision onPull(const std::optional<QString> &localEpgUrl, qint64 playlistId, bool serverHasKey,
                        const std::optional<QString> &serverEpgUrl, const QString &type) override;

private:
    PreferencesStore &m_preferences;
    PushChange m_pushChange;
};
