#pragma once

// The film a home card opens its detail page with: a `movies` row tied to the film's catalogue item,
// so that the page finds the catalogue's versions, artwork and addresses. The rails mirror their
// catalogue films as they load, so their cards are such rows already; a card without one (a film
// played from an address no row holds, a favourite without address) is looked up in the catalogue by
// its stream, TMDB id, provider stream id or name and mirrored. Anything else, and every failure,
// gives the card's channel back.
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

#include <optional>

class AppDatabase;
class CatalogMirrorService;
class CatalogV2Repository;
struct CatalogV2Item;

class HomeMovieDetailChannel {
public:
    // Without the catalogue or its mirror every channel comes back as it is.
    HomeMovieDetailChannel(AppDatabase &db, CatalogV2Repository *catalog, CatalogMirrorService *mirror);

    // Films, and channels of another kind that are not live.
    static bool isMovieDetailChannel(const Channel &channel);
    // A film without a local row, a source or an address of its own.
    static bool lacksLocalRow(const Channel &channel);

    QCoro::Task<Channel> resolve(Channel key, qint64 profileId, std::optional<QString> backendProfileId);

private:
    QCoro::Task<bool> isTiedRow(const Channel &key, qint64 profileId);
    QCoro::Task<std::optional<CatalogV2Item>> lookUp(QString backendProfileId, Channel key);
    QCoro::Task<Channel> mirrored(CatalogV2Item item, QString backendProfileId, Channel key);

    AppDatabase &m_db;
    CatalogV2Repository *m_catalog;
    CatalogMirrorService *m_mirror;
};
