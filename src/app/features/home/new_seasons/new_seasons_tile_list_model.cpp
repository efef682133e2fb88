/*
 * Holds the panel's tiles in a vector and serves them by role: a new list goes through a model
 * reset, while a change to one tile is announced for its row alone.
 */
#include "features/home/new_seasons/new_seasons_tile_list_model.h"

void NewSeasonsTileListModel::reset(std::vector<Tile> tiles)
{
    // Compared before the move replaces the old tiles. The signal waits until the reset has ended,
    // so a listener that reads the count gets the new one from a settled model.
    const bool countChanges = tiles.size() != m_tiles.size();
    beginResetModel();
    m_tiles = std::move(tiles);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void NewSeasonsTileListModel::update(int row, Tile tile)
{
    if (row < 0 || row >= count())
        return;
    m_tiles[size_t(row)] = std::move(tile);
    emit dataChanged(index(row), index(row));
}

QVariant NewSeasonsTileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Tile &tile = m_tiles[size_t(index.row())];
    switch (role) {
    case NameRole:
        return tile.name;
    case HeadlineRole:
        return tile.headline;
    case DetailRole:
        return tile.detail;
    default:
        return {};
    }
}

QHash<int, QByteArray> NewSeasonsTileListModel::roleNames() const
{
    return {{NameRole, "name"}, {HeadlineRole, "headline"}, {DetailRole, "detail"}};
}
