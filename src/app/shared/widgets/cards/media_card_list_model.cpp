/*
 * Owns the cards and offers them to a view by role. `reset` replaces them all and makes the view
 * start over, while `update` compares old and new cards by position and signals only the
 * differences. Both emit `countChanged` after the row signals, and only when the number of cards
 * differs.
 */
#include "shared/widgets/cards/media_card_list_model.h"

#include <algorithm>

void MediaCardListModel::reset(std::vector<Card> cards)
{
    // Compared before the move below, after which `cards` no longer holds the new list.
    const bool countChanges = cards.size() != m_cards.size();
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void MediaCardListModel::update(std::vector<Card> cards)
{
    const size_t before = m_cards.size();
    const size_t kept = std::min(before, cards.size());
    for (size_t row = 0; row < kept; ++row) {
        // Cards have no identity beyond their row: one inserted at the front shifts the others,
        // and each row whose content differs is reported as changed.
        if (cards[row] == m_cards[row])
            continue;
        m_cards[row] = std::move(cards[row]);
        emit dataChanged(index(int(row)), index(int(row)));
    }
    // Going from 5 cards to 3 compares rows 0 to 2, then removes rows 3 to 4.
    if (before > kept) {
        beginRemoveRows({}, int(kept), int(before) - 1);
        m_cards.resize(kept);
        endRemoveRows();
    } else if (cards.size() > kept) {
        beginInsertRows({}, int(kept), int(cards.size()) - 1);
        // Moves only the cards past `kept`; earlier ones may already have been moved from in the
        // loop.
        m_cards.insert(m_cards.end(), std::make_move_iterator(cards.begin() + qsizetype(kept)), std::make_move_iterator(cards.end()));
        endInsertRows();
    }
    if (m_cards.size() != before)
        emit countChanged();
}

QVariant MediaCardListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Card &card = m_cards[size_t(index.row())];
    switch (role) {
    case TitleRole:
        return card.title;
    case SubtitleRole:
        return card.subtitle;
    case ImageRole:
        return card.imageUrl;
    case TitleLogoRole:
        return card.titleLogoUrl;
    case RatingRole:
        return card.rating;
    case ProgressRole:
        return card.progress;
    case WatchedRole:
        return card.watched;
    case FavoriteRole:
        return card.favorite;
    case LiveRole:
        return card.live;
    default:
        return {};
    }
}

QHash<int, QByteArray> MediaCardListModel::roleNames() const
{
    return {{TitleRole, "title"},   {SubtitleRole, "subtitle"}, {ImageRole, "imageUrl"}, {TitleLogoRole, "titleLogoUrl"},
            {RatingRole, "rating"}, {ProgressRole, "progress"}, {WatchedRole, "watched"}, {FavoriteRole, "favorite"},
            {LiveRole, "live"}};
}
