#pragma once

// Which on-demand entries of an M3U source are series episodes, and of which series, season and episode:
// a season/episode marker in the name ("S01E02", "Saison 2 Episode 3") or a "/series/" stream address.
#include "core/models/channel.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

struct SeriesEpisodeMatch {
    // Empty when the name carries no marker.
    QString title;
    bool matched = false;
    int season = 1;
    int episode = 0;
};

struct SeriesClassifiedEpisode {
    qsizetype row = 0;
    int season = 1;
    int episode = 0;
};

struct SeriesClassifiedTitle {
    QString title;
    // The title's rows in input order.
    QList<SeriesClassifiedEpisode> episodes;
};

struct SeriesClassification {
    // Titles in first-appearance order.
    QList<SeriesClassifiedTitle> series;
    // Rows that are not series episodes, in input order.
    QList<qsizetype> movieRows;
};

class SeriesEpisodePattern {
public:
    SeriesEpisodePattern();

    SeriesEpisodeMatch match(const QString &name) const;
    // 0 when the name has no marker.
    int extractEpisodeNumber(const QString &name) const;

    // The series title of a row, or the empty text when the row is no series episode.
    QString seriesTitleOf(const Channel &row, SeriesEpisodeMatch *match = nullptr) const;

private:
    QRegularExpression m_marker;
    // "DexterS01E01": the short form glued to the title, in capitals with both numbers.
    QRegularExpression m_gluedMarker;
};
