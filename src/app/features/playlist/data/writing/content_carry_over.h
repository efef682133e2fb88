#pragma once

// What the user attached to a source's rows by row id, carried across a reload that deletes and
// re-creates those rows: the watch progress of each episode (by series, season, episode and ids or
// names) and the programme reminders of each live channel (by its de-duplication key). What cannot be
// matched right after the reload stays pending and is matched again after later writes of the source,
// such as episodes and channels that load lazily.
#include "core/database/app_database.h"
#include "core/database/tables/epg_reminders_table.h"
#include "core/database/tables/episode_watch_progress_table.h"

#include <QHash>

struct EpisodeKeyParts {
    QString seriesXtreamId;
    QString seriesTmdbId;
    QString seriesName;
    qint64 seasonNumber = 0;
    qint64 episodeNumber = 0;
    QString streamId;
    QString episodeTmdbId;
    QString episodeName;
};

namespace EpisodeKeys {
// Lower case, only ASCII letters, digits, "_" and white space kept, each run of white space made one "_".
QString normalizeTitle(const QString &title);
QString createEpisodeKey(const EpisodeKeyParts &parts);
} // namespace EpisodeKeys

class ContentCarryOver {
public:
    explicit ContentCarryOver(AppDatabase &db);

    // Reads what belongs to the source's rows now; adds to what is already pending for it.
    QCoro::Task<> backup(qint64 playlistId);
    // Writes back what the source's current rows match; the rest stays pending.
    QCoro::Task<> restore(qint64 playlistId);
    bool hasPending(qint64 playlistId) const;

private:
    struct Pending {
        // Episode key → progress rows (one per profile), without their ids.
        QHash<QString, QList<EpisodeWatchProgressCompanion>> progress;
        // Live key → reminder rows, without their ids.
        QHash<QString, QList<EpgRemindersCompanion>> reminders;
    };

    AppDatabase &m_db;
    QHash<qint64, Pending> m_pending;
};
