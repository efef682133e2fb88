#pragma once

// The artwork warm-up of the first home screen: the local movies and series its rails show first (at
// most 20 of each, in rail order), completed from the server catalogue (3 rows at a time, each given
// 8 s), and their backdrop and logo pictures downloaded into the image cache (at most 24, 6 at a time,
// each given 900 ms), so that the first paint finds them.
#include "core/utils/clock.h"
#include "features/home/domain/home_sections.h"

#include <QCoro/QCoroTask>

#include <QUrl>

#include <functional>

class AppDatabase;
class HomeArtworkEnrichment;

struct HomeArtworkSelection {
    QList<qint64> movieIds;
    QList<qint64> seriesIds;

    bool isEmpty() const { return movieIds.isEmpty() && seriesIds.isEmpty(); }
    bool operator==(const HomeArtworkSelection &) const = default;
};

struct HomeArtworkEnriched {
    int movies = 0;
    int series = 0;

    bool operator==(const HomeArtworkEnriched &) const = default;
};

class HomeArtworkWarmup {
public:
    static constexpr int kSelectionLimit = 20;
    static constexpr int kEnrichBatch = 3;
    static constexpr std::chrono::milliseconds kEnrichTimeout{8000};
    static constexpr int kImageLimit = 24;
    static constexpr int kImageBatch = 6;
    static constexpr std::chrono::milliseconds kImageTimeout{900};

    // Completes once the picture is in the cache; throws when it cannot be fetched.
    using Fetch = std::function<QCoro::Task<>(QUrl)>;

    HomeArtworkWarmup(AppDatabase &db, Clock &clock, Fetch fetch);

    // Rows are completed only with an enrichment; `catalogueProfileId` is read at each warm-up and
    // gives none when the catalogue may not be read.
    void enrichWith(std::shared_ptr<HomeArtworkEnrichment> enrichment, std::function<std::optional<QString>()> catalogueProfileId);

    // Episodes stand for their series; live channels and server-catalogue movies are left out.
    static HomeArtworkSelection select(const HomeSections &sections);
    // The pictures of the selected rows of the profile, in selection order, each once.
    QCoro::Task<QStringList> imageUrls(qint64 profileId, HomeArtworkSelection selection);
    // The rows written; the catalogue-mirrored series are left as they are. A slow or failed row is
    // not counted nor waited for.
    QCoro::Task<HomeArtworkEnriched> enrich(qint64 profileId, HomeArtworkSelection selection);
    // The number of pictures cached in time; a slow or failed one is not counted nor waited for.
    QCoro::Task<int> cacheImages(qint64 profileId, HomeArtworkSelection selection);

private:
    using Job = std::function<QCoro::Task<bool>()>;

    // The jobs that ended true, batch after batch, each batch given `timeout`.
    QCoro::Task<int> runBatches(QList<Job> jobs, int batchSize, std::chrono::milliseconds timeout);
    QCoro::Task<int> runBatch(QList<Job> jobs, std::chrono::milliseconds timeout);

    AppDatabase &m_db;
    Clock &m_clock;
    Fetch m_fetch;
    std::shared_ptr<HomeArtworkEnrichment> m_enrichment;
    std::function<std::optional<QString>()> m_catalogueProfileId;
};
