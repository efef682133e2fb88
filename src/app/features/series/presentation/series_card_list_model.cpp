/*
 * Holds the cards behind a view and replaces them with the narrowest model signal that fits: rows
 * added at the end, single rows changed, or a full reset. update() picks the case by comparing the
 * old and new lists, and data() serves the fields by role.
 */
#include "features/series/presentation/series_card_list_model.h"

#include <algorithm>

void SeriesCardListModel::update(std::vector<Card> cards)
{
    const size_t kept = std::min(cards.size(), m_cards.size());
    const bool samePrefix = std::equal(m_cards.begin(), m_cards.begin() + qsizetype(kept), cards.begin());
    if (samePrefix && cards.size() > m_cards.size()) {
        // count() still gives the old size here, so it is the first new row: going from 20 to 40
        // cards inserts rows 20 to 39.
        beginInsertRows({}, count(), int(cards.size()) - 1);
        m_cards = std::move(cards);
        endInsertRows();
        emit countChanged();
    } else if (cards.size() == m_cards.size()) {
        // Marks and artwork change in place.
        for (size_t row = 0; row < cards.size(); ++row) {
            // Equal cards are skipped, so an identical list emits nothing.
            if (cards[row] == m_cards[row])
                continue;
            m_cards[row] = cards[row];
            emit dataChanged(index(int(row)), index(int(row)));
        }
    } else {
        // Reached when the list shrinks, or grows with an earlier card changed.
        beginResetModel();
        m_cards = std::move(cards);
        endResetModel();
        emit countChanged();
    }
}

QVariant SeriesCardListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Card &card = m_cards[size_t(index.row())];
    switch (role) {
    case TitleRole:
        return card.title;
    case ImageRole:
        return card.imageUrl;
    case TitleLogoRole:
        return card.titleLogoUrl;
    case RatingRole:
        return card.rating;
    case WatchedRole:
        return card.watched;
    case FavoriteRole:
        return card.favorite;
    default:
        return {};
    }
}

QHash<int, QByteArray> SeriesCardListModel::roleNames() const
{
    return {{TitleRole, "title"},   {ImageRole, "imageUrl"},   {TitleLogoRole, "titleLogoUrl"},
            {RatingRole, "rating"}, {WatchedRole, "watched"}, {FavoriteRole, "favorite"}};
}
