#pragma once

// The cards of one home rail for its row view, with the rail's state: loading (placeholders), items,
// empty (the rail takes no space) or unavailable (the card with Retry). The same model serves every rail;
// an update that changes nothing leaves the row alone, and one that only changes cards keeps the row's
// delegates.
#include "features/home/presentation/home_rail_card.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class HomeRailModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home screen's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString railName READ railName CONSTANT)
    // Grows at every change of a card, for views that read cards by row.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    enum Role {
        CardRole = Qt::UserRole + 1,
        TitleRole,
        ImageRole,
        PosterRole,
        TitleLogoRole,
        ProgressRole,
        WatchedRole,
        FavoriteRole,
        BadgeRole
    };
    enum Status { Loading, Items, Empty, Unavailable };
    Q_ENUM(Status)

    explicit HomeRailModel(HomeRailKey key, QObject *parent = nullptr);

    HomeRailKey key() const { return m_key; }
    QString railName() const { return wireName(m_key); }
    int count() const { return int(m_cards.size()); }
    int status() const { return m_status; }
    int revision() const { return m_revision; }
    const QList<HomeRailCard> &cards() const { return m_cards; }
    // None outside the list.
    const HomeRailCard *cardAt(int row) const;
    // The card map of a row; empty outside the list.
    Q_INVOKABLE QVariantMap card(int row) const;
    // Every role of a row by its role name but the card map (`card`), which only a focused card needs;
    // empty outside the list.
    Q_INVOKABLE QVariantMap get(int row) const;

    void update(Status status, QList<HomeRailCard> cards);

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    void statusChanged();
    void revisionChanged();
    // The rail had cards and is about to have none; its cards are still there.
    void emptying();

private:
    HomeRailKey m_key;
    Status m_status = Loading;
    QList<HomeRailCard> m_cards;
    int m_revision = 0;
};
