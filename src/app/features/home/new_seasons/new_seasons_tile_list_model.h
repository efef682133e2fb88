#pragma once

// The tiles of the new-seasons panel: the series name, its headline and its detail line.
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

class NewSeasonsTileListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, HeadlineRole, DetailRole };

    struct Tile {
        QString name;
        QString headline;
        QString detail;
    };

    using QAbstractListModel::QAbstractListModel;

    void reset(std::vector<Tile> tiles);
    // Only the texts of one tile change, so that the list keeps its focus.
    void update(int row, Tile tile);
    int count() const { return int(m_tiles.size()); }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<Tile> m_tiles;
};
