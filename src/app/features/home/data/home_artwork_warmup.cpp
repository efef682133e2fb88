#include "features/home/data/home_artwork_warmup.h"

#include "core/database/app_database.h"
#include "core/database/tables/movies_table.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/home/domain/home_card_presentation_rules.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace {

// The ids in first-seen order, at most the limit.
class OrderedIds {
public:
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

// One batch's downloads: settled once each has ended or the time is up, whichever comes first.
class BatchWait : public QObject {
    Q_OBJECT

public:
    explicit BatchWait(int pending) : m_pending(pending) {}

    void ended(bool cached)
    {
        if (m_over)
            return;
        m_cached += cached ? 1 : 0;
        if (--m_pending == 0)
            settle();
    }
    void settle()
    {
        if (m_over)
            return;
        m_over = true;
        emit settled();
    }
    bool over() const { return m_over; }
    int cached() const { return m_cached; }

signals:
    void settled();

private:
    int m_pending;
    int m_cached = 0;
    bool m_over = false;
};

QCoro::Task<> fetchInto(HomeArtworkWarmup::Fetch fetch, QUrl url, QPointer<BatchWait> wait)
{
    bool cached = true;
    try {
        co_await fetch(std::move(url));
    } catch (...) {
        cached = false;
    }
    if (wait)
        wait->ended(cached);
}

} // namespace

HomeArtworkWarmup::HomeArtworkWarmup(AppDatabase &db, Clock &clock, Fetch fetch)
    : m_db(db)
    , m_clock(clock)
    , m_fetch(std::move(fetch))
{
}

HomeArtworkSelection HomeArtworkWarmup::select(const HomeArtworkSections &sections)
{
    OrderedIds movies;
    OrderedIds series;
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
    return {movies.first(kSelectionLimit), series.first(kSelectionLimit)};
}

QCoro::Task<QStringList> HomeArtworkWarmup::imageUrls(qint64 profileId, HomeArtworkSelection selection)
{
    auto read = [profileId, selection](DbSession &session) {
        QStringList urls;
        const auto add = [&](const std::optional<QString> &backdrop, const std::optional<QString> &logo) {
            for (const QString &url : homeArtworkPrecacheUrls(backdrop, logo))
                if (!urls.contains(url))
                    urls.append(url);
        };
        if (!selection.movieIds.isEmpty()) {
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
    const QStringList urls = co_await imageUrls(profileId, std::move(selection));
    int cached = 0;
    for (qsizetype start = 0; start < urls.size(); start += kImageBatch)
        cached += co_await cacheBatch(urls.mid(start, kImageBatch));
    co_return cached;
}

QCoro::Task<int> HomeArtworkWarmup::cacheBatch(QStringList urls)
{
    BatchWait wait(int(urls.size()));
    const QPointer<BatchWait> guard(&wait);
    const std::unique_ptr<ClockTimer> deadline = m_clock.startTimer(kImageTimeout, [guard] {
        if (guard)
            guard->settle();
    });
    for (const QString &url : urls)
        fetchInto(m_fetch, QUrl(url), guard);
    if (!wait.over())
        co_await qCoro(&wait, &BatchWait::settled);
    co_return wait.cached();
}

#include "home_artwork_warmup.moc"
