#pragma once

// The second chance of a manually added guide: local live channels that carry no guide id are matched to
// guide channels by display name, when exactly one guide id was declared under that name and the row's
// country labels do not contradict the guide id's country. Declarations are collected until the first
// resolution; later ones are ignored.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class GuideChannelList;

// Normalised guide id to the local channel ids that carry it, in the order they were added.
using ChannelIdsByGuideId = QHash<QString, QList<qint64>>;

class EpgChannelNameMatch {
public:
    using NameKey = std::function<QString(const QString &name)>;

    EpgChannelNameMatch(QHash<QString, QList<qint64>> rowsByNameKey, QHash<qint64, QSet<QString>> rowCountries,
                        NameKey nameKey);

    void declare(const GuideChannelList &guideChannels);
    // Only the first call adds matches.
    void resolveInto(ChannelIdsByGuideId &byEpgId);

    bool isResolved() const { return m_resolved; }
    int rowsByName() const { return m_rowsByName; }
    int resolvedNames() const { return m_resolvedNames; }
    int countryRejected() const { return m_countryRejected; }

private:
    QHash<QString, QList<qint64>> m_rowsByNameKey;
    QHash<qint64, QSet<QString>> m_rowCountries;
    NameKey m_nameKey;
    // Name key to the normalised guide id declared under it; none once two ids gave the same key.
    QHash<QString, std::optional<QString>> m_declaredByNameKey;
    std::vector<QString> m_declarationOrder;
    bool m_resolved = false;
    int m_rowsByName = 0;
    int m_resolvedNames = 0;
    int m_countryRejected = 0;
};

// Trimmed and lower-cased; none when empty.
std::optional<QString> normalizeEpgId(const std::optional<QString> &id);
std::optional<QString> normalizeEpgId(const QString &id);
