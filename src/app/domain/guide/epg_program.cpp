/*
 * Keeps guide channels in declaration order with a hash from id to position, and attaches cache
 * headers to a parse result.
 */
#include "domain/guide/epg_program.h"

void GuideChannelList::set(const QString &id, const QString &displayName)
{
    const auto found = m_indexById.constFind(id);
    if (found != m_indexById.constEnd()) {
        m_entries[size_t(*found)].second = displayName;
        return;
    }
    // The size before the append is the new entry's position, so the index is written first.
    m_indexById.insert(id, qsizetype(m_entries.size()));
    m_entries.emplace_back(id, displayName);
}

std::optional<QString> GuideChannelList::nameOf(const QString &id) const
{
    const auto found = m_indexById.constFind(id);
    if (found == m_indexById.constEnd())
        return std::nullopt;
    return m_entries[size_t(*found)].second;
}

// Callable only on an rvalue, whose channels and programmes are moved out.
EpgParseResult EpgParseResult::withHttpCache(std::optional<QString> newEtag, std::optional<QString> newLastModified) &&
{
    EpgParseResult copy = std::move(*this);
    copy.etag = std::move(newEtag);
    copy.lastModified = std::move(newLastModified);
    return copy;
}
