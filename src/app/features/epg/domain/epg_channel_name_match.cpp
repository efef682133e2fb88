/*
 * Joins local rows to guide channels by display name in two phases. Declaring records, for each
 * name key that some local row has, the single guide id seen under it, or none once ids conflict.
 * Resolving walks those keys in first-declared order, drops rows whose country contradicts the
 * guide id, and appends the rest to the caller's map. The name key function passed in has to yield
 * the same keys as the row map, since the two meet only by equal key.
 */
#include "features/epg/domain/epg_channel_name_match.h"

#include "domain/guide/epg_program.h"
#include "features/epg/domain/epg_channel_country.h"

std::optional<QString> normalizeEpgId(const QString &id)
{
    QString normalized = id.trimmed().toLower();
    if (normalized.isEmpty())
        return std::nullopt;
    return normalized;
}

std::optional<QString> normalizeEpgId(const std::optional<QString> &id)
{
    return id ? normalizeEpgId(*id) : std::nullopt;
}

EpgChannelNameMatch::EpgChannelNameMatch(QHash<QString, QList<qint64>> rowsByNameKey,
                                         QHash<qint64, QSet<QString>> rowCountries, NameKey nameKey)
    : m_rowsByNameKey(std::move(rowsByNameKey))
    , m_rowCountries(std::move(rowCountries))
    , m_nameKey(std::move(nameKey))
{
}

void EpgChannelNameMatch::declare(const GuideChannelList &guideChannels)
{
    if (m_resolved || m_rowsByNameKey.isEmpty())
        return;
    for (const auto &[id, displayName] : guideChannels.entries()) {
        const QString key = m_nameKey(displayName);
        if (key.isEmpty() || !m_rowsByNameKey.contains(key))
            continue;
        const std::optional<QString> guideId = normalizeEpgId(id);
        if (!guideId)
            continue;
        // Ambiguity is permanent: ids "a" then "b" under one key leave none, and a later "a"
        // differs from none, so it stays none.
        const auto declared = m_declaredByNameKey.find(key);
        if (declared == m_declaredByNameKey.end()) {
            m_declaredByNameKey.insert(key, guideId);
            // Pushed only on the first insertion, so a key is resolved once and in a stable order
            // that the hash itself does not give.
            m_declarationOrder.push_back(key);
        } else if (*declared != guideId) {
            *declared = std::nullopt;
        }
    }
}

void EpgChannelNameMatch::resolveInto(ChannelIdsByGuideId &byEpgId)
{
    if (m_resolved)
        return;
    m_resolved = true;
    for (const QString &key : m_declarationOrder) {
        const std::optional<QString> &guideId = m_declaredByNameKey.value(key);
        if (!guideId)
            continue;
        const std::optional<QString> guideCountry = epgGuideChannelCountry(*guideId);
        QList<qint64> candidates;
        for (const qint64 row : m_rowsByNameKey.value(key)) {
            // Only a known contradiction rejects a row: one without recorded countries, or a guide
            // id without a country, passes.
            const auto countries = m_rowCountries.constFind(row);
            if (countries == m_rowCountries.constEnd() || !guideCountry || epgCountriesAgree(*countries, *guideCountry))
                candidates.append(row);
            else
                ++m_countryRejected;
        }
        // Leaves before operator[] below, which would create an empty entry for this guide id.
        if (candidates.isEmpty())
            continue;
        QList<qint64> &matched = byEpgId[*guideId];
        for (const qint64 row : candidates) {
            // The list may already hold the row; only rows really added are counted.
            if (!matched.contains(row)) {
                matched.append(row);
                ++m_rowsByName;
            }
        }
        ++m_resolvedNames;
    }
}
