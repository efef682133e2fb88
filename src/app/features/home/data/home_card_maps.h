#pragma once

// The four maps of the cards of the home's sections, by local row id: the artwork and the stored TMDB
// titles of films and of series, each one query over the ids its sections hold. Films that a catalogue
// rail brought take the artwork it remembered, else the catalogue item of their stream, all asked for
// at once; they never have a title entry. The new-release series have artwork but no title entry.
#include "features/home/domain/home_card_presentation_rules.h"
#include "features/home/domain/home_sections.h"

#include <QCoro/QCoroTask>

#include <functional>

class AppDatabase;
class HomeCatalogRails;

class HomeCardMaps {
public:
    // Given the label of a title map, writes the TMDB client's request summary when it is due.
    using RuntimeStats = std::function<void(const QString &label)>;

    // Without `catalogue`, a catalogue film the rails did not remember goes without artwork.
    explicit HomeCardMaps(AppDatabase &db, std::shared_ptr<HomeCatalogRails> catalogue = nullptr, RuntimeStats tmdbRuntimeStats = {});

    // Catalogue films are looked up only with a `catalogueProfileId`.
    QCoro::Task<HomeArtworkMap> movieArtwork(qint64 profileId, std::optional<QString> catalogueProfileId, HomeSections sections);
    QCoro::Task<HomeArtworkMap> seriesArtwork(qint64 profileId, HomeSections sections);
    QCoro::Task<HomeTitleMap> movieTitles(qint64 profileId, HomeSections sections);
    QCoro::Task<HomeTitleMap> seriesTitles(qint64 profileId, HomeSections sections);

private:
    // How a title map names itself in the TMDB line, the request summary and its debug line.
    struct TitleMapLabels {
        QString tmdbLine;
        QString runtimeStats;
        QString doneEvent;
        QString recentKey;
    };
    template <typename Table> QCoro::Task<HomeTitleMap> titles(qint64 profileId, QList<qint64> ids, qsizetype recentCount, TitleMapLabels labels);

    AppDatabase &m_db;
    std::shared_ptr<HomeCatalogRails> m_catalogue;
    RuntimeStats m_tmdbRuntimeStats;
};
