#pragma once

// The films of a movies grid as its cards show them: title, poster, metadata line, rating and the
// watched and favourite marks.
#include "features/movies/domain/movie_item.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class MovieCardListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by MoviesScreenModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, ImageRole, SubtitleRole, RatingRole, WatchedRole, FavoriteRole };

    struct Marks {
        // Row ids as text and stream addresses.
        QSet<QString> watched;
        bool tmdbTitles = true;
    };

    explicit MovieCardListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    // Keeps the rows that stayed, so the grid keeps its position and focus while pages arrive.
    void setItems(QList<MovieItem> items, Marks marks);
    const QList<MovieItem> &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The year of the release date and the running time, those present, joined by " · ".
    static QString metadataLine(const MovieItem &item);
    // The cleaned title of the category and name, or the TMDB title when `tmdbTitles` is on.
    static QString displayTitle(const MovieItem &item, bool tmdbTitles);
    static bool isWatched(const MovieItem &item, const QSet<QString> &watched);

signals:
    void countChanged();

private:
    QList<MovieItem> m_items;
    Marks m_marks;
};
