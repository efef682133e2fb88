#pragma once

// One tab of the watched screen as its grid lists it: title, artwork, how far it was played and whether
// it counts as watched, per card.
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

class WatchedCardListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by WatchedScreenModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, ImageRole, ProgressRole, WatchedRole };

    struct Card {
        QString title;
        QString imageUrl;
        // 0 to 1; 0 when the length is not known.
        double progress = 0;
        bool watched = false;
    };

    explicit WatchedCardListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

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
