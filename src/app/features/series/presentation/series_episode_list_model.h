#pragma once

// The episodes of the chosen season as the series page lists them: "S1 E2" and the episode's number,
// the title, the plot, the still (else the series' artwork), its length and rating, how far it was
// played and whether it counts as watched.
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

class SeriesEpisodeListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the series page's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { CodeRole = Qt::UserRole + 1, TitleRole, PlotRole, ImageRole, ProgressRole, WatchedRole, DurationRole, RatingRole, NumberRole, PointRatingRole };

    struct Episode {
        QString code;
        qint64 number = 0;
        QString title;
        QString plot;
        QString imageUrl;
        // 0 to 1; 0 when the length is not known.
        double progress = 0;
        bool watched = false;
        // "45 min", empty without a length; the rating as the UI language writes it ("8,5" in French),
        // and with one decimal and a point whatever the language (the television's cards); both empty
        // without a rating.
        QString duration;
        QString rating;
        QString pointRating;

        bool operator==(const Episode &) const = default;
    };

    explicit SeriesEpisodeListModel(QObject *parent = nullptr)
        : QAbstractListModel(parent)
    {
    }

    // Another season resets the list; the same episodes with new progress change in place.
    void update(std::vector<Episode> episodes, bool sameSeason);
    int count() const { return int(m_episodes.size()); }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<Episode> m_episodes;
};
