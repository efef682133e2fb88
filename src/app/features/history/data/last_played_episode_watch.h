#pragma once

// The provider episode id of the server-catalogue series' episode that a profile played last, watched
// or not, followed as progress is saved: it tells only when the id really changes.
#include "core/database/watched_query.h"

#include <optional>

class LastPlayedEpisodeWatch : public QObject {
    Q_OBJECT

public:
    // Starts reading at once.
    LastPlayedEpisodeWatch(AppDatabase &db, QString catalogSeriesItemId, qint64 profileId, QObject *parent = nullptr);

    // False until the first read ended.
    bool isKnown() const { return m_known; }
    // None when the profile played no episode of the series.
    const std::optional<QString> &providerEpisodeId() const { return m_providerEpisodeId; }

signals:
    void changed();

private:
    void publish(const std::optional<QString> &providerEpisodeId);

    WatchedQuery<std::optional<QString>> *m_query;
    bool m_known = false;
    std::optional<QString> m_providerEpisodeId;
};
