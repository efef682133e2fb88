#pragma once

// A list of cards cut into rows of `columns`, for a grid drawn as a list of rows: a list view reuses
// the rows it scrolls away, where a grid view makes and drops a row of cards at each step. Each row
// gives its first card's index and its cards, each a map of the source's roles by name; appended
// cards insert rows (and change a last row that was not full) without resetting the view.
#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class CardRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)

public:
    enum Role { FirstRole = Qt::UserRole + 1, CardsRole };

    explicit CardRowsModel(QObject *parent = nullptr);

    QAbstractItemModel *source() const { return m_source; }
    void setSource(QAbstractItemModel *source);
    int columns() const { return m_columns; }
    // Below 1 counts as 1.
    void setColumns(int columns);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void sourceChanged();
    void columnsChanged();

private:
    int rowsFor(int cards) const { return (cards + m_columns - 1) / m_columns; }
    int sourceCount() const;
    void reset();
    // Cards were inserted or removed from card `from` on.
    void cardsInsertedOrRemoved(int from);
    void cardsChanged(int first, int last);

    QPointer<QAbstractItemModel> m_source;
    int m_columns = 1;
    int m_rows = 0;
};
