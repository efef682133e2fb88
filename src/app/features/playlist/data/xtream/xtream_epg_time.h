#pragma once

// Reads the start and end instants of an Xtream guide listing. Portals send epochs, wall-clock texts or
// both; in some listings the epochs are the wall times read as UTC although other entries show them to
// be local times of the portal's zone. The reader proves the zone with the listing's own entries and
// then corrects such epochs. Every decision is taken once per listing.
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class XtreamEpgTimes {
public:
    // `zoneName` is the portal's time zone; `wallInDeviceTimeWithoutZone` lets wall times without any
    // zone be read as device-local times.
    static XtreamEpgTimes forListing(QList<QJsonObject> entries, const std::optional<QString> &zoneName,
                                     bool wallInDeviceTimeWithoutZone = false);

    // UTC instants of the entry at `index`, or none.
    std::optional<QDateTime> start(qsizetype index);
    std::optional<QDateTime> end(qsizetype index);
    // How many reads replaced an epoch by the zone's reading.
    int correctionCount() const { return m_corrections; }

private:
    struct TimePair {
        std::optional<QDateTime> epoch;
        QString wall;
    };
    static TimePair startPair(const QJsonObject &entry);
    static TimePair endPair(const QJsonObject &entry);
    bool confirmsZone(const TimePair &pair) const;
    std::optional<QDateTime> read(qsizetype index, const TimePair &pair);

    QList<QJsonObject> m_entries;
    QString m_zone;
    bool m_wallInDeviceTime = false;
    QList<qsizetype> m_confirming;
    int m_corrections = 0;
};
