/*
 * Serves cards to QML by row, making each one through the CardOf callback on its first read and
 * keeping it in m_cards. Replacing or refreshing the rows empties that cache and raises the
 * revision, while growing keeps the cards already made. The callback has to work for every row
 * from 0 to count - 1 for as long as it is set.
 */
#include "features/search/presentation/search_result_list_model.h"

void SearchResultListModel::reset(int count, CardOf cardOf)
{
    beginResetModel();
    m_count = count;
    m_cardOf = std::move(cardOf);
    m_cards.clear();
    endResetModel();
    emit countChanged();
    touch();
}

void SearchResultListModel::grow(int count, CardOf cardOf)
{
    // The new callback is taken even when no row is added. Growing from 20 to 30 announces rows 20
    // to 29.
    m_cardOf = std::move(cardOf);
    if (count <= m_count)
        return;
    beginInsertRows({}, m_count, count - 1);
    m_count = count;
    endInsertRows();
    emit countChanged();
}

void SearchResultListModel::refreshCards(CardOf cardOf)
{
    m_cardOf = std::move(cardOf);
    m_cards.clear();
    if (m_count > 0)
        emit dataChanged(index(0), index(m_count - 1));
    touch();
}

void SearchResultListModel::touch()
{
    ++m_revision;
    emit revisionChanged();
}

const SearchResultListModel::Card &SearchResultListModel::cardAt(int row) const
{
    static const Card none;
    if (row < 0 || row >= m_count || !m_cardOf)
        return none;
    // The reference points into the hash, so a later insert or clear can invalidate it; callers
    // copy the field they need at once.
    auto it = m_cards.find(row);
    if (it == m_cards.end())
        it = m_cards.insert(row, m_cardOf(row));
    return *it;
}

QVariant SearchResultListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_count || !m_cardOf)
        return {};
    const Card &card = cardAt(index.row());
    switch (role) {
    case TitleRole: return card.title;
    case ImageRole: return card.imageUrl;
    case RatingRole: return card.rating;
    default: return {};
    }
}

QHash<int, QByteArray> SearchResultListModel::roleNames() const
{
    return {{TitleRole, "title"}, {ImageRole, "imageUrl"}, {RatingRole, "rating"}};
}
