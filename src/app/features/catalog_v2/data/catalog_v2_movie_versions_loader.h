#pragma once

// The versions of a catalogue film (one per provider stream: source, quality, language) as the film
// page offers them: an option and a channel to play for each, found from the film's mirrored row.
#include "core/database/app_database.h"
#include "core/models/channel.h"
#include "features/catalog_v2/domain/catalog_v2_models.h"
#include "shared/widgets/sources/source_option.h"

#include <QHash>
#include <QSet>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

class CatalogV2Repository;

struct CatalogV2MovieVersionChoices {
    QList<SourceOption> options;
    // Option index → the channel that plays it.
    QHash<int, Channel> channelsByIndex;
    int currentIndex = 0;
    bool hasCurrent = false;
    std::optional<QString> profileId;
};

class CatalogV2MovieVersionsLoader {
public:
    using ItemReader = std::function<QCoro::Task<CatalogV2Item>(QString profileId, QString itemId, std::optional<std::chrono::seconds> maxAge)>;
    using MovieFinder = std::function<QCoro::Task<std::optional<CatalogV2Item>>(QString profileId, qint64 tmdbId)>;

    CatalogV2MovieVersionsLoader(AppDatabase &db, ItemReader readItem, MovieFinder findMovie)
        : m_db(db), m_readItem(std::move(readItem)), m_findMovie(std::move(findMovie))
    {
    }
    static CatalogV2MovieVersionsLoader forCatalog(CatalogV2Repository &catalog, AppDatabase &db);

    // None for a film that is not of the catalogue; empty choices without a mirrored row or a profile.
    // Fails with the catalogue client's and the database's errors.
    QCoro::Task<std::optional<CatalogV2MovieVersionChoices>> load(std::optional<QString> backendProfileId, Channel movie,
                                                                  QSet<QString> hiddenCategories, qint64 localProfileId);

    static CatalogV2MovieVersionChoices buildChoices(const QString &backendProfileId, const QString &itemId, const Channel &movie,
                                                     const QList<CatalogV2StreamSummary> &streams);
    static bool isCatalogV2Movie(const Channel &channel);
    static bool isOtherVersion(const Channel &version, const Channel &page);
    static bool isInHiddenCategory(const CatalogV2StreamSummary &stream, const QSet<QString> &hidden);

private:
    QCoro::Task<std::optional<CatalogV2Item>> movieOfStream(CatalogV2Item item, QString profileId);

    AppDatabase &m_db;
    ItemReader m_readItem;
    MovieFinder m_findMovie;
};
