#pragma once

// The favourites grid as it lists its cards: title, group label, artwork and whether the card is a
// live channel (its logo fitted whole, the live badge).
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

class FavoriteCardListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by FavoritesScreenModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, ImageRole, LiveRole };

    struct Card {
        QString title;
        QString subtitle;
        QString imageUrl;
        bool live = false;
    };

    explicit FavoriteCardListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void reset(std::vector<Card> cards);
    int count() const { return int(m_cards.size()); }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<Card> m_cards;
};
