/*
 * Decides which titles the home leaves out. Films, episodes and channels go through leftOut, which
 * looks up their categories in one read and answers with indexes, so that each caller can map them
 * back to its own lists. Series are judged by the group title they carry, without the database.
 * The stored home uses both ways, and its rails are filtered once both have answered.
 */
#include "features/home/data/home_shown_titles.h"

#include "core/utils/sensitive_category_policy.h"
#include "features/playlist/data/queries/title_categories.h"

#include <algorithm>

namespace {

QSet<QString> hiddenOf(std::optional<HomeRailKey> key, const QSet<QString> &hidden)
{
    // No key stands for the featured item, which is treated like a rail that leaves hidden
    // categories out. With an empty set, the sensitive lock alone can still remove a title.
    return !key || HomeShownTitles::leavesHiddenOut(*key) ? hidden : QSet<QString>();
}

bool isLeftOut(const QStringList &categories, const QSet<QString> &hidden, bool sensitiveLocked)
{
    // One matching category is enough to leave a title out; a title without categories is kept.
    return std::any_of(categories.begin(), categories.end(), [&](const QString &category) {
        return hidden.contains(category) || (sensitiveLocked && isSensitiveCategoryName(category));
    });
}

template <typename Item> QList<Item> without(const QList<Item> &items, const QSet<int> &leftOut)
{
    // The indexes count positions in the untouched list, so the kept items are copied out;
    // removing in place would shift the later ones.
    QList<Item> kept;
    for (int index = 0; index < items.size(); ++index)
        if (!leftOut.contains(index))
            kept.append(items.at(index));
    return kept;
}

Channel spotlightTitle(const HomeSpotlightSnapshot &spotlight)
{
    // The spotlight takes the form of a Channel so that it can join the same category read as the
    // cards; without a local id it goes in with id 0.
    Channel title;
    title.id = spotlight.localId.value_or(0);
    title.name = spotlight.title;
    title.group = QString();
    title.itemType = spotlight.mediaType;
    return title;
}

} // namespace

HomeShownTitles::HomeShownTitles(AppDatabase &db, qint64 profileId)
    : m_db(db)
    , m_profileId(profileId)
{
}

bool HomeShownTitles::leavesHiddenOut(HomeRailKey key)
{
    // Without a default case, a compiler that checks enum switches can point out a rail key added
    // later and not decided here.
    switch (key) {
    case HomeRailKey::popularMovies:
    case HomeRailKey::popularSeries:
    case HomeRailKey::recentlyAddedMovies:
    case HomeRailKey::recentlyAddedSeries:
        return true;
    case HomeRailKey::newReleases:
    case HomeRailKey::continueWatching:
    case HomeRailKey::myList:
        return false;
    }
    return false;
}

QCoro::Task<QSet<int>> HomeShownTitles::leftOut(QList<Channel> titles, QList<QSet<QString>> hidden, bool sensitiveLocked) const
{
    const bool anyHidden = std::any_of(hidden.begin(), hidden.end(), [](const QSet<QString> &names) { return !names.isEmpty(); });
    // The database is not asked when nothing could be left out: no titles, or no hidden names at
    // all and the lock off.
    if (titles.isEmpty() || (!anyHidden && !sensitiveLocked))
        co_return QSet<int>();
    const QList<QStringList> categories = co_await TitleCategories::of(m_db, m_profileId, titles);
    QSet<int> left;
    // Positions in the answer are taken as positions in titles. A missing entry in hidden reads as
    // an empty set, so a caller may pass an empty list.
    for (int index = 0; index < categories.size(); ++index)
        if (isLeftOut(categories.at(index), hidden.value(index), sensitiveLocked))
            left.insert(index);
    co_return left;
}

QCoro::Task<QList<Channel>> HomeShownTitles::channels(std::optional<HomeRailKey> key, QList<Channel> items, HomeExclusions exclusions) const
{
    const QList<QSet<QString>> hidden(items.size(), hiddenOf(key, exclusions.hiddenMovieGroups));
    const QSet<int> left = co_await leftOut(items, hidden, exclusions.sensitiveLocked);
    co_return without(items, left);
}

QCoro::Task<QList<HistoryItem>> HomeShownTitles::history(QList<HistoryItem> items, HomeExclusions exclusions) const
{
    QList<Channel> titles;
    for (const HistoryItem &item : items)
        titles.append(item.channel);
    // The empty list means that no title has hidden categories to answer for, so with the lock off
    // this costs no read.
    const QSet<int> left = co_await leftOut(std::move(titles), {}, exclusions.sensitiveLocked);
    co_return without(items, left);
}

QList<SeriesData> HomeShownTitles::series(HomeRailKey key, QList<SeriesData> items, const HomeExclusions &exclusions) const
{
    const QSet<QString> hidden = hiddenOf(key, exclusions.hiddenSeriesGroups);
    items.removeIf([&](const SeriesData &row) { return isLeftOut({row.groupTitle}, hidden, exclusions.sensitiveLocked); });
    return items;
}

QCoro::Task<HomeSnapshot> HomeShownTitles::snapshot(HomeSnapshot stored, HomeExclusions exclusions) const
{
    // Every stored film, episode and channel is judged in one read; series cards carry their category.
    struct Place {
        int rail = -1;
        int item = -1;
    };
    // These three lists grow together, so an index that leftOut returns also finds the rail and
    // item it came from.
    QList<Channel> titles;
    QList<QSet<QString>> hidden;
    QList<Place> places;
    for (int rail = 0; rail < stored.rails.size(); ++rail) {
        const HomeRailSnapshot &stock = stored.rails.at(rail);
        for (int item = 0; item < stock.items.size(); ++item) {
            if (const std::optional<Channel> &channel = stock.items.at(item).channel) {
                titles.append(*channel);
                hidden.append(hiddenOf(stock.key, exclusions.hiddenMovieGroups));
                places.append(Place{rail, item});
            }
        }
    }
    if (stored.spotlight) {
        titles.append(spotlightTitle(*stored.spotlight));
        hidden.append(stored.spotlight->mediaType == u"SERIES" ? exclusions.hiddenSeriesGroups : exclusions.hiddenMovieGroups);
        // The spotlight has no place on a rail; the default of -1 marks it when the answers are
        // mapped back.
        places.append(Place{});
    }
    const QSet<int> left = co_await leftOut(std::move(titles), std::move(hidden), exclusions.sensitiveLocked);
    QList<QSet<int>> leftPerRail(stored.rails.size());
    for (const int index : left) {
        if (places.at(index).rail < 0)
            stored.spotlight.reset();
        else
            leftPerRail[places.at(index).rail].insert(places.at(index).item);
    }
    // Series indexes join the film and channel indexes before the rail is filtered, since an
    // earlier removal would shift the recorded places. With films at 0 and 2 and a series at 1,
    // leaving out 1 and 2 keeps item 0.
    for (int rail = 0; rail < stored.rails.size(); ++rail) {
        HomeRailSnapshot &stock = stored.rails[rail];
        const QSet<QString> hiddenSeries = hiddenOf(stock.key, exclusions.hiddenSeriesGroups);
        for (int item = 0; item < stock.items.size(); ++item) {
            const std::optional<SeriesData> &series = stock.items.at(item).series;
            if (series && isLeftOut({series->groupTitle}, hiddenSeries, exclusions.sensitiveLocked))
                leftPerRail[rail].insert(item);
        }
        stock.items = without(stock.items, leftPerRail.at(rail));
    }
    co_return stored;
}
