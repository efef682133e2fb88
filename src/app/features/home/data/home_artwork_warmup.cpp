/*
 * Prepares the artwork of the first home screen in steps: select picks row ids from the sections,
 * enrich completes those rows, and cacheImages downloads the pictures they name. The picture
 * addresses are read from the rows as they stand, so what enrich fills in is downloaded only if it
 * ran first. Both slow steps go through runBatches, which starts a batch once the one before has
 * settled. A job that misses its deadline is not cancelled; it runs on, uncounted.
 */
#include "features/home/data/home_artwork_warmup.h"

#include "core/database/app_database.h"
#include "core/database/tables/movies_table.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/home/data/home_artwork_enrichment.h"
#include "features/home/domain/home_card_presentation_rules.h"
#include "features/tmdb/data/tmdb_switch.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace {

// The ids in first-seen order, at most the limit.
class OrderedIds {
public:
    // A repeated id keeps its first place: 5, 3, 5 gives 5, 3. Since the limit is applied on
    // reading, duplicates do not use up places.
    void add(qint64 id)
    {
        if (!m_seen.contains(id)) {
            m_seen.insert(id);
            m_ids.append(id);
        }
    }
    QList<qint64> first(int limit) const { return m_ids.mid(0, limit); }

private:
    QSet<qint64> m_seen;
    QList<qint64> m_ids;
};

QString idList(const QList<qint64> &ids)
{
    QStringList texts;
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    return texts.join(u',');
}

// One batch's jobs: settled once each has ended or the time is up, whichever comes first.
class BatchWait : public QObject {
    Q_OBJECT

public:
    // `pending` must be at least 1: with 0 no job would ever end the wait and only the deadline
    // could. runBatches keeps to this, as it cuts no empty batch.
    explicit BatchWait(int pending) : m_pending(pending) {}

    // Reports that come after the end are dropped, so the count stays as it was when the batch
    // settled. The job is counted before settling, which lets the last one in: true, false, true
    // gives 2 done.
    void ended(bool done)
    {
        if (m_over)
            return;
        m_done += done ? 1 : 0;
        if (--m_pending == 0)
            settle();
    }
    void settle()
    {
        if (m_over)
            return;
        // Set before the signal goes out, so the last job and the deadline cannot both emit it.
        m_over = true;
        emit settled();
    }
    bool over() const { return m_over; }
    int done() const { return m_done; }

signals:
    void settled();

private:
    int m_pending;
    int m_done = 0;
    bool m_over = false;
};

// A job that fails counts as not done.
QCoro::Task<> runInto(std::function<QCoro::Task<bool>()> job, QPointer<BatchWait> wait)
{
    // `job` is held by value in this coroutine's frame. The download jobs are lambdas that are
    // coroutines themselves, and their captures live in the lambda object; this copy keeps them
    // alive until the job ends, even when the batch is long over.
    bool done = false;
    try {
        done = co_await job();
    } catch (...) {
        done = false;
    }
    // The pointer is null once runBatch has returned, so a late job reports to nobody.
    if (wait)
        wait->ended(done);
}

} // namespace

HomeArtworkWarmup::HomeArtworkWarmup(AppDatabase &db, Clock &clock, Fetch fetch)
    : m_db(db)
    , m_clock(clock)
    , m_fetch(std::move(fetch))
{
}

void HomeArtworkWarmup::enrichWith(std::shared_ptr<HomeArtworkEnrichment> enrichment, std::function<std::optional<QString>()> catalogueProfileId)
{
    m_enrichment = std::move(enrichment);
    m_catalogueProfileId = std::move(catalogueProfileId);
}

QCoro::Task<HomeArtworkEnriched> HomeArtworkWarmup::enrich(qint64 profileId, HomeArtworkSelection selection)
{
    // Local copies, so that a call of enrichWith during the awaits below does not change this run.
    // The jobs share ownership too, which keeps the enrichment alive for those that outlast their
    // deadline.
    const std::shared_ptr<HomeArtworkEnrichment> enrichment = m_enrichment;
    const std::optional<QString> profile = m_catalogueProfileId ? m_catalogueProfileId() : std::nullopt;
    if (!enrichment || !profile || profile->trimmed().isEmpty() || !tmdbEnabled() || selection.isEmpty())
        co_return HomeArtworkEnriched{};
    const QList<qint64> series = co_await enrichment->localSeries(profileId, selection.seriesIds);
    QList<Job> movieJobs;
    for (const qint64 id : selection.movieIds)
        movieJobs.append([enrichment, profile, id] { return enrichment->enrichMovie(*profile, id); });
    QList<Job> seriesJobs;
    for (const qint64 id : series)
        seriesJobs.append([enrichment, profile, id] { return enrichment->enrichSeries(*profile, id); });
    // The films and the series run side by side, each in its own batches.
    QCoro::Task<int> movies = runBatches(std::move(movieJobs), kEnrichBatch, kEnrichTimeout);
    // Both tasks are already running before the first is awaited, so up to 3 movies and 3 series
    // are in work at once. Twenty rows of a kind make 7 batches, hence at most about 56 s of
    // waiting.
    QCoro::Task<int> seriesRows = runBatches(std::move(seriesJobs), kEnrichBatch, kEnrichTimeout);
    HomeArtworkEnriched enriched;
    enriched.movies = co_await movies;
    enriched.series = co_await seriesRows;
    co_return enriched;
}

HomeArtworkSelection HomeArtworkWarmup::select(const HomeSections &sections)
{
    OrderedIds movies;
    OrderedIds series;
    // Sorts a channel by type first, then by duration. An episode without a positive series id is
    // dropped, and a duration of -2 means a series whatever the type, episodes aside. Of the rest,
    // a negative duration rules out everything not typed MOVIE: a blank type with 5400 is taken as
    // a movie, with -1 it is left out.
    const auto addChannel = [&](const Channel &channel) {
        const QString type = channel.itemType.toUpper();
        if (type == u"EPISODE") {
            if (channel.seriesId.value_or(0) > 0)
                series.add(*channel.seriesId);
        } else if (type == u"SERIES" || channel.duration == -2) {
            series.add(channel.id);
        } else if (!(type != u"MOVIE" && channel.duration < 0) && !CatalogV2Ids::catalogV2StreamIdFromUrl(channel.streamUrl)) {
            movies.add(channel.id);
        }
    };
    if (sections.featured)
        addChannel(*sections.featured);
    for (const HistoryItem &entry : sections.continueWatching)
        addChannel(entry.channel);
    for (const Channel &channel : sections.favorites)
        addChannel(channel);
    for (const Channel &channel : sections.recentlyAddedMovies)
        addChannel(channel);
    for (const SeriesData &row : sections.recentlyAddedSeries)
        series.add(row.id);
    for (const Channel &channel : sections.popularMovies)
        addChannel(channel);
    for (const SeriesData &row : sections.newReleases)
        series.add(row.id);
    for (const SeriesData &row : sections.popularSeries)
        series.add(row.id);
    // The order of the calls above decides who gets in: what the featured card and continue
    // watching name goes before the later rails when there are more than 20.
    return {movies.first(kSelectionLimit), series.first(kSelectionLimit)};
}

QCoro::Task<QStringList> HomeArtworkWarmup::imageUrls(qint64 profileId, HomeArtworkSelection selection)
{
    auto read = [profileId, selection](DbSession &session) {
        QStringList urls;
        // Movies are added before series and the cut to 24 comes last. If each row gives two new
        // addresses, 12 movies fill the list and the series get no place.
        const auto add = [&](const std::optional<QString> &backdrop, const std::optional<QString> &logo) {
            for (const QString &url : homeArtworkPrecacheUrls(backdrop, logo))
                if (!urls.contains(url))
                    urls.append(url);
        };
        if (!selection.movieIds.isEmpty()) {
            // The query sets no order, so the rows are keyed by id and then walked in selection
            // order; ids without a row in the profile are skipped.
            QHash<qint64, Movie> rows;
            for (Movie &row : session.select<MoviesTable>(QStringLiteral("WHERE profile_id = ? AND id IN (%1)").arg(idList(selection.movieIds)),
                                                          {profileId}))
                rows.insert(row.id, std::move(row));
            for (const qint64 id : selection.movieIds)
                if (rows.contains(id))
                    add(rows[id].backdropPath, rows[id].logoPath);
        }
        if (!selection.seriesIds.isEmpty()) {
            QHash<qint64, SeriesData> rows;
            for (SeriesData &row :
                 session.select<SeriesTable>(QStringLiteral("WHERE profile_id = ? AND id IN (%1)").arg(idList(selection.seriesIds)), {profileId}))
                rows.insert(row.id, std::move(row));
            for (const qint64 id : selection.seriesIds)
                if (rows.contains(id))
                    add(rows[id].backdropPath, rows[id].logoPath);
        }
        return urls.mid(0, kImageLimit);
    };
    co_return co_await m_db.read(std::move(read));
}

QCoro::Task<int> HomeArtworkWarmup::cacheImages(qint64 profileId, HomeArtworkSelection selection)
{
    if (selection.isEmpty())
        co_return 0;
    QList<Job> downloads;
    for (const QString &url : co_await imageUrls(profileId, std::move(selection)))
        downloads.append([fetch = m_fetch, url]() -> QCoro::Task<bool> {
            // A failed fetch throws past the `true` below, and runInto turns that into not done.
            co_await fetch(QUrl(url));
            co_return true;
        });
    co_return co_await runBatches(std::move(downloads), kImageBatch, kImageTimeout);
}

// The time limit holds for each batch, not for the whole list: 24 pictures, 6 at a time, make 4
// batches and wait at most about 3.6 s.
QCoro::Task<int> HomeArtworkWarmup::runBatches(QList<Job> jobs, int batchSize, std::chrono::milliseconds timeout)
{
    int done = 0;
    for (qsizetype start = 0; start < jobs.size(); start += batchSize)
        done += co_await runBatch(jobs.mid(start, batchSize), timeout);
    co_return done;
}

QCoro::Task<int> HomeArtworkWarmup::runBatch(QList<Job> jobs, std::chrono::milliseconds timeout)
{
    // Lives in this coroutine's frame and is gone when it returns. Jobs and timer may outlast it,
    // so they get a guarded pointer.
    BatchWait wait(int(jobs.size()));
    const QPointer<BatchWait> guard(&wait);
    const std::unique_ptr<ClockTimer> deadline = m_clock.startTimer(timeout, [guard] {
        if (guard)
            guard->settle();
    });
    for (const Job &job : jobs)
        runInto(job, guard);
    // Jobs that end without suspending can settle the batch inside the loop above. The signal has
    // then already gone out, and waiting for it would not end.
    if (!wait.over())
        co_await qCoro(&wait, &BatchWait::settled);
    co_return wait.done();
}

#include "home_artwork_warmup.moc"
