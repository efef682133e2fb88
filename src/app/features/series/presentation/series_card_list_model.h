#pragma once

// The poster cards of the series grids: title, artwork, title logo, rating and the watched and
// favourite marks. A list that grows by a page keeps the cards already shown (and the grid's focus).
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

class SeriesCardListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screen's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, ImageRole, TitleLogoRole, RatingRole, WatchedRole, FavoriteRole };

    struct Card {
        QString title;
        QString imageUrl;
        QString titleLogoUrl;
        double rating = 0;
        bool watched = false;
        bool favorite = false;

        bool operator==(const Card &) const = default;
    };

    explicit SeriesCardListModel(QObject *parent = nullptr)
        : QAbstractListModel(parent)
    {
    }

    void update(std::vector<Card> cards);
    int count() const { return int(m_cards.size()); }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<Card> m_cards;
};
