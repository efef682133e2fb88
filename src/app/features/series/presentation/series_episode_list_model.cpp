/*
 * Holds the chosen season's episodes and tells the views what changed. update takes a whole new
 * list and chooses between notices for single rows and a full reset; data and roleNames then serve
 * the fields to QML delegates by name.
 */
#include "features/series/presentation/series_episode_list_model.h"

void SeriesEpisodeListModel::update(std::vector<Episode> episodes, bool sameSeason)
{
    // Equal counts are required, as dataChanged can't announce added or removed rows. With one of
    // ten episodes changed, only that row is announced, so the view keeps its position.
    if (sameSeason && episodes.size() == m_episodes.size()) {
        for (size_t row = 0; row < episodes.size(); ++row) {
            if (episodes[row] == m_episodes[row])
                continue;
            m_episodes[row] = episodes[row];
            emit dataChanged(index(int(row)), index(int(row)));
        }
        return;
    }
    // Compared before the move empties the comparison of meaning; the signal waits until after the
    // reset, so listeners read the new count.
    const bool countChanges = episodes.size() != m_episodes.size();
    beginResetModel();
    m_episodes = std::move(episodes);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

QVariant SeriesEpisodeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Episode &episode = m_episodes[size_t(index.row())];
    switch (role) {
    case CodeRole:
        return episode.code;
    case TitleRole:
        return episode.title;
    case PlotRole:
        return episode.plot;
    case ImageRole:
        return episode.imageUrl;
    case ProgressRole:
        return episode.progress;
    case WatchedRole:
        return episode.watched;
    case DurationRole:
        return episode.duration;
    case RatingRole:
        return episode.rating;
    case NumberRole:
        return episode.number;
    case PointRatingRole:
        return episode.pointRating;
    default:
        return {};
    }
}

QHash<int, QByteArray> SeriesEpisodeListModel::roleNames() const
{
    return {{CodeRole, "code"},   {TitleRole, "title"},         {PlotRole, "plot"},
            {ImageRole, "imageUrl"}, {ProgressRole, "progress"}, {WatchedRole, "watched"},
            {DurationRole, "duration"}, {RatingRole, "rating"}, {NumberRole, "number"},
            {PointRatingRole, "pointRating"}};
}
