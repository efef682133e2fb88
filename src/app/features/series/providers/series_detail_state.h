#pragma once

// The state of a series page: the series' sources (its rows that share a TMDB id), the one shown, its
// seasons and the episodes of the chosen season, the chosen episode and the episode to resume. A page
// opened for news of a season opens at that season whatever kind of source shows it; choosing a source
// that lacks the chosen episode says so and keeps the source shown.
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

#include <QHash>
#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

class SeriesLookups;

// What the page needs of the playlist layer.
class SeriesDetailCatalog {
public:
    virtual ~SeriesDetailCatalog() = default;
    // The profile's rows with that TMDB id (else with that title), by ascending id.
    virtual QCoro::Task<std::vector<SeriesData>> getSeriesVariants(QString tmdbId, qint64 profileId, QString fallbackTitle) = 0;
    // Loads an Xtream series' seasons and episodes the first time; nothing for other sources.
    virtual QCoro::Task<> ensureSeriesInfoLoaded(qint64 seriesId) = 0;
    // Fills the episodes' titles, plots and stills from TMDB while TMDB is on, before the seasons are
    // read; never fails.
    virtual QCoro::Task<> enrichEpisodes(qint64 seriesId) = 0;
    // The names of the profile's sources by playlist id, which tell apart series sources of one label.
    virtual QCoro::Task<QHash<qint64, QString>> sourceNames(qint64 profileId)
    {
        Q_UNUSED(profileId);
        co_return QHash<qint64, QString>{};
    }
};

struct SeriesDetailRequest {
    SeriesData opened;
    qint64 profileId = 0;
    // The season the page opens at, when it has it (news of that season).
    std::optional<qint64> initialSeasonNumber{};
    // The source shown before the page read the series again (back from the player): shown again
    // while it is one of the series' sources.
    std::optional<qint64> sourceId{};
    // The sources found before, shown at once until they are found again.
    std::vector<SeriesData> knownSources{};
};

class SeriesDetailState : public QObject {
    Q_OBJECT

public:
    SeriesDetailState(SeriesLookups &series, SeriesDetailCatalog &catalog, SeriesDetailRequest request, QObject *parent = nullptr);

    // Shows the opened row (or the source shown before, when it is known), then finds the sources and
    // switches to one with episodes when the one shown has none. `changed` comes with each step.
    QCoro::Task<> load();
    QCoro::Task<> selectSeason(qint64 seasonId);
    void selectEpisode(qint64 episodeId);
    // That source, at the season and episode the page opens a source at.
    QCoro::Task<bool> selectSource(qint64 seriesId);
    // That source at the chosen season and episode, to play it there. False, with sourceLacksEpisode,
    // when the source lacks the episode; the source shown then stays.
    QCoro::Task<bool> selectSourceForEpisode(qint64 seriesId);
    // Whether the series has several sources, looked for again while it has one: a source may have come
    // since the page opened.
    QCoro::Task<bool> findSourcesAgain();
    // The chosen episode as the player opens it.
    std::optional<Channel> playChannel() const;

    qint64 activeSeriesId() const { return m_activeSeriesId; }
    const std::vector<SeriesData> &sources() const { return m_sources; }
    const QHash<qint64, QString> &sourceLabels() const { return m_labels; }
    // Without season 0, by season number.
    const std::vector<SeasonsData> &seasons() const { return m_seasons; }
    std::optional<qint64> selectedSeasonId() const { return m_selectedSeasonId; }
    // By episode number.
    const std::vector<EpisodesData> &episodes() const { return m_episodes; }
    std::optional<qint64> selectedEpisodeId() const { return m_selectedEpisodeId; }
    const std::optional<EpisodesData> &resumeEpisode() const { return m_resume; }

signals:
    void changed();
    // The source shown stayed because `label` (the chosen source) lacks the chosen episode.
    void sourceLacksEpisode(qint64 seriesId, const QString &label);

private:
    struct Shown {
        std::vector<SeasonsData> seasons;
        std::optional<qint64> seasonId;
        std::vector<EpisodesData> episodes;
        std::optional<qint64> episodeId;
    };
    // `seasonNumber` and `episodeNumber` say what to show, when the source has them.
    QCoro::Task<Shown> shownOf(qint64 seriesId, std::optional<qint64> seasonNumber, std::optional<qint64> episodeNumber);
    QCoro::Task<std::vector<EpisodesData>> sortedEpisodes(qint64 seasonId);
    // That source at the season of the news, else at the episode to resume, else at its first episode.
    QCoro::Task<> show(qint64 seriesId);
    QCoro::Task<> switchToPlayableSource();
    // The rows that share the opened row's TMDB id, when there are several; none without a TMDB id.
    // Traced under the moment that asks (`owner`).
    QCoro::Task<std::vector<SeriesData>> findSources(QString owner);
    void apply(qint64 seriesId, Shown shown);
    const SeriesData &activeSource() const;
    const SeasonsData *selectedSeason() const;
    const EpisodesData *selectedEpisode() const;

    SeriesLookups &m_series;
    SeriesDetailCatalog &m_catalog;
    SeriesDetailRequest m_request;
    qint64 m_activeSeriesId = 0;
    std::vector<SeriesData> m_sources;
    QHash<qint64, QString> m_labels;
    // The profile's source names by playlist id, read with the sources.
    QHash<qint64, QString> m_sourceNames;
    std::vector<SeasonsData> m_seasons;
    std::optional<qint64> m_selectedSeasonId;
    std::vector<EpisodesData> m_episodes;
    std::optional<qint64> m_selectedEpisodeId;
    std::optional<EpisodesData> m_resume;
};
