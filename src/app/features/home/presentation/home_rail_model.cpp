/*
 * Holds one rail's cards and serves them to the view by role, by row or as whole maps. update() is
 * the only way in: it compares the new cards with the old ones, replaces as little as it can, then
 * reports revision and status changes. The rail key decides which poster and watched mark a card
 * shows.
 */
#include "features/home/presentation/home_rail_model.h"

HomeRailModel::HomeRailModel(HomeRailKey key, QObject *parent)
    : QAbstractListModel(parent)
    , m_key(key)
{
}

const HomeRailCard *HomeRailModel::cardAt(int row) const
{
    // The pointer leads into the list and holds only until the next update().
    return row >= 0 && row < count() ? &m_cards[row] : nullptr;
}

QVariantMap HomeRailModel::card(int row) const
{
    const HomeRailCard *found = cardAt(row);
    return found ? found->toCardMap() : QVariantMap();
}

QVariantMap HomeRailModel::get(int row) const
{
    QVariantMap roles;
    if (!cardAt(row))
        return roles;
    const QHash<int, QByteArray> names = roleNames();
    for (auto name = names.cbegin(); name != names.cend(); ++name)
        if (name.key() != CardRole)
            roles.insert(QString::fromLatin1(name.value()), data(index(row), name.key()));
    return roles;
}

void HomeRailModel::update(Status status, QList<HomeRailCard> cards)
{
    // The signal goes out before any change, so a listener can still read the old cards.
    const int before = count();
    if (before > 0 && cards.isEmpty())
        emit emptying();
    bool changed = false;
    // With equal counts cards are compared by position: two that swapped places are two changed
    // rows, not a move, and their delegates stay.
    if (cards.size() == before) {
        for (int row = 0; row < before; ++row)
            if (!(m_cards[row] == cards[row])) {
                m_cards[row] = cards[row];
                emit dataChanged(index(row), index(row));
                changed = true;
            }
    } else {
        // Any other count resets the whole view.
        beginResetModel();
        m_cards = std::move(cards);
        endResetModel();
        emit countChanged();
        changed = true;
    }
    if (changed) {
        ++m_revision;
        emit revisionChanged();
    }
    // The status comes last, so handlers of the signals above still read the old one.
    if (status != m_status) {
        m_status = status;
        emit statusChanged();
    }
}

QVariant HomeRailModel::data(const QModelIndex &index, int role) const
{
    const HomeRailCard *found = index.isValid() ? cardAt(index.row()) : nullptr;
    if (!found)
        return {};
    const HomeCardPresentation &look = found->presentation;
    switch (role) {
    case CardRole:
        return found->toCardMap();
    case TitleRole:
        return look.title;
    case ImageRole:
        return found->immersiveImageUrl();
    case PosterRole:
        return homeRailPosterUrl(m_key, *found);
    case TitleLogoRole:
        return look.titleLogoUrl.value_or(QString());
    case ProgressRole:
        // An invalid value tells the view that there is no progress, while 0 is a real one.
        return found->progress ? QVariant(*found->progress) : QVariant();
    case WatchedRole:
        return homeRailMarksWatched(m_key, *found);
    case FavoriteRole:
        return look.isFavorite;
    case BadgeRole:
        return look.badge.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> HomeRailModel::roleNames() const
{
    return {{CardRole, "card"},           {TitleRole, "title"},       {ImageRole, "imageUrl"},
            {PosterRole, "posterUrl"},    {TitleLogoRole, "titleLogoUrl"}, {ProgressRole, "progress"},
            {WatchedRole, "watched"},     {FavoriteRole, "favorite"}, {BadgeRole, "badge"}};
}
