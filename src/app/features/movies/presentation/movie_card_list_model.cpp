/*
 * Feeds a grid from a film list and a set of marks, changing as few rows as it can. setItems() is
 * the one place that alters the state; data() then derives each role on demand through the static
 * helpers, so title and watched mark follow the current marks without being stored per row.
 */
#include "features/movies/presentation/movie_card_list_model.h"

#include "core/l10n/app_texts.h"
#include "core/utils/string_cleaner.h"
#include "shared/utils/display_formatters.h"

#include <chrono>

namespace {

// Decides whether a row may stay in place: a difference in one of these fields makes setItems()
// replace that row and the ones after it.
bool sameCard(const MovieItem &a, const MovieItem &b)
{
    return a.id == b.id && a.name == b.name && a.preferredPoster() == b.preferredPoster() && a.tmdbTitle == b.tmdbTitle
        && a.rating == b.rating && a.isFavorite == b.isFavorite;
}

} // namespace

// Keeps the common front of both lists and rebuilds the rest. From A, B, C to A, B, D, E, `kept`
// is 2: row 2 is removed, rows 2 to 3 are inserted and the count goes from 3 to 4.
void MovieCardListModel::setItems(QList<MovieItem> items, Marks marks)
{
    const qsizetype before = m_items.size();
    const bool marksChanged = marks.watched != m_marks.watched || marks.tmdbTitles != m_marks.tmdbTitles;
    qsizetype kept = 0;
    while (kept < before && kept < items.size() && sameCard(m_items[kept], items[kept]))
        ++kept;
    if (kept < before) {
        beginRemoveRows({}, int(kept), int(before - 1));
        m_items.resize(kept);
        endRemoveRows();
    }
    // The marks change before the new rows go in, so that these are first read with the new marks;
    // the kept rows need the dataChanged below.
    m_marks = std::move(marks);
    if (marksChanged && kept > 0)
        emit dataChanged(index(0), index(int(kept - 1)));
    if (items.size() > kept) {
        beginInsertRows({}, int(kept), int(items.size() - 1));
        for (qsizetype i = kept; i < items.size(); ++i)
            m_items.append(items[i]);
        endInsertRows();
    }
    if (m_items.size() != before)
        emit countChanged();
}

QString MovieCardListModel::metadataLine(const MovieItem &item)
{
    QStringList parts;
    const QString date = item.releaseDate.value_or(QString());
    // "2019-07-12" gives "2019"; a text that does not begin with four digits adds no year.
    if (date.size() >= 4 && std::all_of(date.begin(), date.begin() + 4, [](QChar c) { return c.isDigit(); }))
        parts << date.left(4);
    if (item.runtime && *item.runtime > 0)
        if (const std::optional<QString> time = formatRunningTime(AppTexts::instance().table(), std::chrono::minutes(*item.runtime)))
            parts << *time;
    return parts.join(QStringLiteral(" · "));
}

QString MovieCardListModel::displayTitle(const MovieItem &item, bool tmdbTitles)
{
    return StringCleaner::resolveTitle(item.group, item.name, {.tmdbTitle = tmdbTitles ? item.tmdbTitle : std::nullopt});
}

bool MovieCardListModel::isWatched(const MovieItem &item, const QSet<QString> &watched)
{
    // The check for an empty address keeps a film without one from matching an empty entry in the
    // set.
    return watched.contains(QString::number(item.id)) || (!item.streamUrl.isEmpty() && watched.contains(item.streamUrl));
}

QVariant MovieCardListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const MovieItem &item = m_items[index.row()];
    switch (role) {
    case TitleRole:
        return displayTitle(item, m_marks.tmdbTitles);
    case ImageRole:
        return item.preferredPoster().value_or(QString());
    case SubtitleRole:
        return metadataLine(item);
    case RatingRole:
        return item.rating.value_or(0);
    case WatchedRole:
        return isWatched(item, m_marks.watched);
    case FavoriteRole:
        return item.isFavorite;
    default:
        return {};
    }
}

QHash<int, QByteArray> MovieCardListModel::roleNames() const
{
    return {{TitleRole, "title"},     {ImageRole, "imageUrl"},  {SubtitleRole, "subtitle"},
            {RatingRole, "rating"}, {WatchedRole, "watched"}, {FavoriteRole, "favorite"}};
}
