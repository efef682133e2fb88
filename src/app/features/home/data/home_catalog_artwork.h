#pragma once

// The card artwork that the server catalogue holds for one home card, asked for on demand: a catalogue
// film by its stream, a continue-watching film by its stream, provider stream id, TMDB id or title, a
// continue-watching episode by its series' TMDB id, and a My list title by its TMDB id. Without a
// catalogue profile nothing is asked and the answer is none.
#include "core/models/channel.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/home/domain/home_card_artwork.h"
#include "features/home/domain/home_section_result.h"

#include <QCoro/QCoroTask>


class HomeCatalogArtwork {
public:
    static constexpr int kNameSearchSize = 5;

    explicit HomeCatalogArtwork(CatalogV2Repository &catalog) : m_catalog(catalog) {}

    // The item behind a catalogue stream address, completed by the item of its TMDB id when poor; the
    // item of `tmdbId` when the address's item is gone. None when it is empty or cannot be read.
    QCoro::Task<std::optional<HomeCardArtwork>> ofCatalogStream(QString streamUrl, QString catalogueProfileId,
                                                                std::optional<qint64> tmdbId = std::nullopt, QString tag = {});
    // The first rich answer of the film's catalogue stream and provider stream id; else what its TMDB id
    // or, last, its title finds, over the poor answer found before. Errors other than a gone item reach
    // the caller.
    QCoro::Task<std::optional<HomeCardArtwork>> ofContinueWatchingMovie(Channel movie, QString backendProfileId,
                                                                        std::optional<QString> catalogueProfileId);
    QCoro::Task<std::optional<HomeCardArtwork>> ofContinueWatchingSeries(Channel episode, std::optional<QString> catalogueProfileId);
    QCoro::Task<std::optional<HomeCardArtwork>> ofMyListItem(qint64 tmdbId, CatalogV2ContentType type, std::optional<QString> catalogueProfileId);

private:
    QCoro::Task<std::optional<HomeCardArtwork>> ofTmdbId(qint64 tmdbId, CatalogV2ContentType type, QString profile, QString logPrefix,
                                                         QString tag);
    QCoro::Task<std::optional<HomeCardArtwork>> ofProviderStreamId(QString providerStreamId, QString profile, QString tag);
    QCoro::Task<std::optional<HomeCardArtwork>> movieByName(QString backendProfileId, QString name);
    // The artwork of the query's first item, logged as the prefix with "_done" or "_empty" and `keys`.
    QCoro::Task<std::optional<HomeCardArtwork>> firstItemArtwork(CatalogV2ItemsQuery query, QString logPrefix, HomeDebugFields keys);
    // A poor film artwork takes what the catalogue's item of the same TMDB id adds; its fields win.
    QCoro::Task<HomeCardArtwork> completedViaTmdb(CatalogV2Item item, HomeCardArtwork artwork, QString profile, QString logPrefix, QString tag);

    CatalogV2Repository &m_catalog;
};
