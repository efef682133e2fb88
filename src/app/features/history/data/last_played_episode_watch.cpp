/*
 * Runs a watched query over the progress and episode tables and keeps the provider id of the
 * profile's newest play in one series. Each update goes through publish(), which compares it with
 * the stored id and emits changed() only on a difference. The signal is connected before start(),
 * so the first result is not missed.
 */
#include "features/history/data/last_played_episode_watch.h"

LastPlayedEpisodeWatch::LastPlayedEpisodeWatch(AppDatabase &db, QString catalogSeriesItemId, qint64 profileId, QObject *parent)
    : QObject(parent)
{
    auto query = [catalogSeriesItemId, profileId](DbSession &session) {
        const std::optional<SqlRow> row = session.queryOne(
            QStringLiteral("SELECT e.catalog_v2_provider_episode_id FROM episode_watch_progress ewp "
                           "INNER JOIN episodes e ON e.id = ewp.episode_id "
                           "WHERE ewp.profile_id = ? AND e.catalog_v2_series_item_id = ? AND e.catalog_v2_provider_episode_id IS NOT NULL "
                           "ORDER BY ewp.last_played_at DESC LIMIT 1"),
            {profileId, catalogSeriesItemId});
        return row ? std::optional<QString>(row->at(0).toText()) : std::nullopt;
    };
    m_query = new WatchedQuery<std::optional<QString>>(db, {QStringLiteral("episode_watch_progress"), QStringLiteral("episodes")},
                                                       std::move(query), this);
    connect(m_query, &WatchedQueryBase::updated, this, [this] { publish(*m_query->value()); });
    m_query->start();
}

void LastPlayedEpisodeWatch::publish(const std::optional<QString> &providerEpisodeId)
{
    // Before the first read the stored id is already none. Without the m_known test, a first
    // result of none would look unchanged and isKnown() would stay false.
    if (m_known && providerEpisodeId == m_providerEpisodeId)
        return;
    m_known = true;
    m_providerEpisodeId = providerEpisodeId;
    emit changed();
}
