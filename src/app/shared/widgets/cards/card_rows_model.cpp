/*
 * Presents a flat source model as rows of cards, reading the cards from the source on demand and
 * storing only the column and row counts. Source signals are translated into row signals:
 * insertions, removals and data changes touch the affected rows, other changes reset the model.
 * `m_rows` is what the view has been told, so it changes only between the matching begin and end
 * calls.
 */
#include "shared/widgets/cards/card_rows_model.h"

#include <QVariantMap>

#include <algorithm>

CardRowsModel::CardRowsModel(QObject *parent) : QAbstractListModel(parent) {}

void CardRowsModel::setSource(QAbstractItemModel *source)
{
    if (source == m_source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int) { cardsInsertedOrRemoved(first); });
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int) { cardsInsertedOrRemoved(first); });
        connect(m_source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) { cardsChanged(topLeft.row(), bottomRight.row()); });
        connect(m_source, &QAbstractItemModel::modelReset, this, &CardRowsModel::reset);
        connect(m_source, &QAbstractItemModel::layoutChanged, this, &CardRowsModel::reset);
        connect(m_source, &QAbstractItemModel::rowsMoved, this, &CardRowsModel::reset);
        // `QPointer` is already null when `destroyed` is emitted, so the reset counts 0 cards and
        // empties the model.
        connect(m_source, &QObject::destroyed, this, &CardRowsModel::reset);
    }
    reset();
    emit sourceChanged();
}

void CardRowsModel::setColumns(int columns)
{
    // The column count is a divisor in the row calculations, so it must not reach 0.
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    reset();
    emit columnsChanged();
}

int CardRowsModel::sourceCount() const
{
    return m_source ? m_source->rowCount() : 0;
}

void CardRowsModel::reset()
{
    beginResetModel();
    m_rows = rowsFor(sourceCount());
    endResetModel();
}

void CardRowsModel::cardsInsertedOrRemoved(int from)
{
    const int rows = rowsFor(sourceCount());
    // The rows that stay show other cards from the changed one on.
    const int kept = std::min(m_rows, rows);
    // With 5 columns, growing from 12 to 18 cards reports row 2 (12 / 5) as changed, then inserts
    // row 3. Growing from 10 to 15 changes no existing row, since 10 / 5 is already past the two
    // kept ones.
    if (from / m_columns < kept)
        emit dataChanged(index(from / m_columns), index(kept - 1));
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
}

void CardRowsModel::cardsChanged(int first, int last)
{
    if (first < 0 || m_rows == 0)
        return;
    // Both ends are held to the last announced row, so the signal never carries an index the view
    // does not know.
    emit dataChanged(index(std::min(first / m_columns, m_rows - 1)), index(std::min(last / m_columns, m_rows - 1)));
}

int CardRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant CardRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int first = index.row() * m_columns;
    if (role == FirstRole)
        return first;
    if (role != CardsRole || !m_source)
        return {};
    const QHash<int, QByteArray> roles = m_source->roleNames();
    QVariantList cards;
    // The last row may be short: with 5 columns and 12 cards, row 2 starts at card 10 and ends
    // before 12, giving two cards.
    const int end = std::min(first + m_columns, sourceCount());
    for (int card = first; card < end; ++card) {
        const QModelIndex at = m_source->index(card, 0);
        QVariantMap values;
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            values.insert(QString::fromUtf8(it.value()), m_source->data(at, it.key()));
        cards.append(values);
    }
    return cards;
}

QHash<int, QByteArray> CardRowsModel::roleNames() const
{
    return {{FirstRole, "first"}, {CardsRole, "cards"}};
}
