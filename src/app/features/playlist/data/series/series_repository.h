#pragma once

// The access layer of the local series library (`series`, `seasons`, `episodes`): the writes that the
// series organizer makes, each batch one transaction on the database thread, and the paged and searched
// series lists.
#include "core/database/app_database.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"
#include "core/models/channel_sort_option.h"
#include "features/playlist/data/queries/title_text_candidates.h"

#include <QSet>

// What a transaction body can write; it lives on the database thread for the body's duration only.
class SeriesWriteSession {
public:
    explicit SeriesWriteSession(DbSession &session) : m_session(session) {}

    // Insert-or-replace; gives the row id.
    qint64 insertSeries(const SeriesCompanion &values) { return m_session.insert(values, OnConflict::replace); }
    qint64 insertSeason(const SeasonsCompanion &values) { return m_session.insert(values, OnConflict::replace); }
    void insertEpisodesBatch(const std::vector<EpisodesCompanion> &rows)
    {
        for (const EpisodesCompanion &row : rows)
            m_session.insert(row, OnConflict::replace);
    }
    void updateSeries(qint64 id, const SeriesCompanion &values) { m_session.update(values, kById, {id}); }
    void updateSeason(qint64 id, const SeasonsCompanion &values) { m_session.update(values, kById, {id}); }
    void updateEpisode(qint64 id, const EpisodesCompanion &values) { m_session.update(values, kById, {id}); }

    DbSession &session() { return m_session; }

private:
    static inline const QString kById = QStringLiteral("id = ?");
    DbSession &m_session;
};

struct SeriesListRequest {
    // Group titles left out.
    QSet<QString> excludedGroups{};
    // Below 1: no upper bound.
    int limit = -1;
    int offset = 0;
    qint64 profileId = 0;
    // A search ranks the matching series by fuzzy score, each TMDB id once.
    QString search{};
    std::optional<ChannelSortOption> sort{};
    // Empty: every group.
    QString group{};
};

class SeriesRepository {
public:
    explicit SeriesRepository(AppDatabase &db) : m_db(db), m_textCandidates(db, TitleSearchTable::series()) {}

    QCoro::Task<std::vector<SeriesData>> getSeriesPaginated(SeriesListRequest request);
    // Rows without a search; full-text matches with one.
    QCoro::Task<qint64> getSeriesCount(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search);

    // Runs `body` (called with a SeriesWriteSession) inside one transaction; a failure rolls all of it back.
    template<typename Body>
    QCoro::Task<> transaction(Body body)
    {
        auto job = [body](DbSession &s) {
            SeriesWriteSession writes(s);
            body(writes);
        };
        co_await m_db.write(std::move(job));
    }
    AppDatabase &database() const { return m_db; }
    // The candidates of a text search, for a search that ranks them itself.
    SeriesTextCandidates &textCandidates() { return m_textCandidates; }

private:
    AppDatabase &m_db;
    SeriesTextCandidates m_textCandidates;
};
