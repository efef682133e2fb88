#pragma once

// A grid of media cards as the movies, series, watched and favourites grids list them: title, a
// subtitle (group label or metadata line), artwork, title logo, rating, how far it was played, the
// watched and favourite marks, and whether it is a live channel (its logo fitted whole, the live badge).
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

class MediaCardListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        SubtitleRole,
        ImageRole,
        TitleLogoRole,
        RatingRole,
        ProgressRole,
        WatchedRole,
        FavoriteRole,
        LiveRole
    };

    struct Card {
        QString title;
        QString subtitle;
        QString imageUrl;
        QString titleLogoUrl;
        double rating = 0;
        // 0 to 1; 0 when the length is not known.
        double progress = 0;
        bool watched = false;
        bool favorite = false;
        bool live = false;

        bool operator==(const Card &) const = default;
    };

    explicit MediaCardListModel(QObject *parent = nullptr)
        : QAbstractListModel(parent)
    {
    }

    // Every card anew.
    void reset(std::vector<Card> cards);
    // Keeps the rows that stay (and the grid's position and focus): changed cards change in place, rows
    // beyond the new count leave, new ones are added at the end.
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
