/*
 * Holds the cards of a grid and serves them to QML by role name; reset replaces the whole list at
 * once, so views drop their delegates and read again.
 */
#include "features/history/presentation/media_card_list_model.h"

void MediaCardListModel::reset(std::vector<Card> cards)
{
    // Compared before the move, because afterwards m_cards already has the new size.
    const bool countChanges = cards.size() != m_cards.size();
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

QVariant MediaCardListModel::data(const QModelIndex &index, int role) const
{
    // isValid() already rules out negative rows, so the cast to size_t below cannot wrap.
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
    case ProgressRole:
        return card.progress;
    case WatchedRole:
        return card.watched;
    case LiveRole:
        return card.live;
    default:
        return {};
    }
}

QHash<int, QByteArray> MediaCardListModel::roleNames() const
{
    return {{TitleRole, "title"},       {SubtitleRole, "subtitle"}, {ImageRole, "imageUrl"},
            {ProgressRole, "progress"}, {WatchedRole, "watched"},   {LiveRole, "live"}};
}
