#pragma once

// The artwork and TMDB titles of the cards of the home's rails, by local row id: one query of `movies`
// and one of `series` over the ids the rails hold. Films that a catalogue rail brought take the
// artwork it remembered, else the catalogue item of their stream, all asked for at once; they never
// have a title entry.
#include "features/home/domain/continue_watching/history_item.h"
#include "features/home/domain/home_snapshot_cards.h"

#include <QCoro/QCoroTask>

class AppDatabase;
class HomeCatalogRails;

struct HomeCardMapInputs {
    std::optional<Channel> featured;
    QList<HistoryItem> continueWatching;
    QList<Channel> favorites;
    QList<Channel> popularMovies;
    QList<Channel> recentMovies;
    QList<SeriesData> popularSeries;
    QList<SeriesData> recentSeries;
    // In the series artwork map only.
    QList<SeriesData> newReleases;
};

class HomeCardMaps {
public:
    // Without `catalogue`, a catalogue film the rails did not remember goes without artwork.
    explicit HomeCardMaps(AppDatabase &db, std::shared_ptr<HomeCatalogRails> catalogue = nullptr);

    // Fills the four maps of the context; the watched sets are left as they are.
    QCoro::Task<HomeCardContext> load(qint64 profileId, std::optional<QString> catalogueProfileId, HomeCardMapInputs inputs,
                                      HomeCardContext context = {});

private:
    AppDatabase &m_db;
    std::shared_ptr<HomeCatalogRails> m_catalogue;
};
