/*
 * Serves watched cards to QML through named roles, with reset as the one way to change them,
 * always as a whole list.
 */
#include "features/history/presentation/watched_card_list_model.h"

void WatchedCardListModel::reset(std::vector<Card> cards)
{
    // Taken while the old cards are still there; countChanged follows endResetModel, so its
    // handlers read the new count.
    const bool countChanges = cards.size() != m_cards.size();
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

QVariant WatchedCardListModel::data(const QModelIndex &index, int role) const
{
    // A row beyond the end yields an empty QVariant instead of reading past the vector.
    if (!index.isValid() || index.row() >= count())
        return {};
    const Card &card = m_cards[size_t(index.row())];
    switch (role) {
    case TitleRole:
        return card.title;
    case ImageRole:
        return card.imageUrl;
    case ProgressRole:
        return card.progress;
    case WatchedRole:
        return card.watched;
    default:
        return {};
    }
}

QHash<int, QByteArray> WatchedCardListModel::roleNames() const
{
    return {{TitleRole, "title"}, {ImageRole, "imageUrl"}, {ProgressRole, "progress"}, {WatchedRole, "watched"}};
}
