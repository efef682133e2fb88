/*
 * Adapts the guide URL reconciliation to the interface that the account sync works against. Each
 * call builds a short-lived PlaylistEpgUrlSync over the same preferences; this works because that
 * object holds only the reference, and the agreed base itself lives in the preferences. Pull
 * decisions are translated into the interface's own enum, and a changed row is pushed through the
 * callback given at construction.
 */
#include "features/playlist/data/playlist_guide_url_reconciler.h"

#include "features/playlist/data/playlist_epg_url_sync.h"

namespace {

// The switch names each enumerator and has no default, so a compiler that warns about unhandled
// ones points here when the enum grows.
PlaylistGuideUrlSync::PullAction actionOf(EpgUrlPullAction action)
{
    switch (action) {
    case EpgUrlPullAction::agree:
        return PlaylistGuideUrlSync::PullAction::agree;
    case EpgUrlPullAction::apply:
        return PlaylistGuideUrlSync::PullAction::apply;
    case EpgUrlPullAction::pushLocal:
        return PlaylistGuideUrlSync::PullAction::pushLocal;
    case EpgUrlPullAction::none:
        break;
    }
    return PlaylistGuideUrlSync::PullAction::none;
}

} // namespace

PlaylistGuideUrlReconciler::PlaylistGuideUrlReconciler(PreferencesStore &preferences, PushChange pushChange)
    : m_preferences(preferences)
    , m_pushChange(std::move(pushChange))
{
}

std::optional<QJsonValue> PlaylistGuideUrlReconciler::pushEntry(const std::optional<QString> &epgUrl, qint64 playlistId, const QString &type)
{
    return PlaylistEpgUrlSync(m_preferences).pushEntry(epgUrl, playlistId, type);
}

void PlaylistGuideUrlReconciler::agree(qint64 playlistId, const QJsonValue &sent)
{
    PlaylistEpgUrlSync(m_preferences).agree(playlistId, sent);
}

void PlaylistGuideUrlReconciler::beforeLocalEdit(qint64 playlistId, const std::optional<QString> &currentEpgUrl)
{
    PlaylistEpgUrlSync(m_preferences).beforeLocalEdit(playlistId, currentEpgUrl);
}

void PlaylistGuideUrlReconciler::forget(qint64 playlistId)
{
    PlaylistEpgUrlSync(m_preferences).forget(playlistId);
}

QCoro::Task<> PlaylistGuideUrlReconciler::pushM3uEpgUrlChange(PlaylistRecord row)
{
    // Calling an empty std::function would throw, so without a callback the push is quietly
    // skipped.
    if (!m_pushChange)
        co_return;
    QCoro::Task<bool> pushing = m_pushChange(row);
    // The bool result is dropped, so the caller cannot tell from here whether the push succeeded;
    // an exception still reaches it.
    co_await std::move(pushing);
}

PlaylistGuideUrlSync::PullDecision PlaylistGuideUrlReconciler::onPull(const std::optional<QString> &localEpgUrl, qint64 playlistId,
                                                                      bool serverHasKey, const std::optional<QString> &serverEpgUrl,
                                                                      const QString &type)
{
    const EpgUrlPullDecision decision = PlaylistEpgUrlSync(m_preferences).onPull(localEpgUrl, playlistId, serverHasKey, serverEpgUrl, type);
    return {actionOf(decision.action), decision.url};
}
