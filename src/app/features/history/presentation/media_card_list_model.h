#pragma once

// A grid of media cards as the watched and favourites pages list them: title, group label, artwork, how
// far it was played, whether it counts as watched and whether it is a live channel (its logo fitted
// whole, the live badge).
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

class MediaCardListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, ImageRole, ProgressRole, WatchedRole, LiveRole };

    struct Card {
        QString title;
        QString subtitle;
        QString imageUrl;
        // 0 to 1; 0 when the length is not known.
        double progress = 0;
        bool watched = false;
        bool live = false;
    };

    explicit MediaCardListModel(QObject *parent = nullptr)
        : QAbstractListModel(parent)
    {
    }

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
