/*
 * Hands out a link for a page and accepts that page's answer only while the link's chain number is
 * still the current one.
 */
#include "features/media_tab/catalog_cursor_chain.h"

std::optional<CatalogCursorChain::Link> CatalogCursorChain::start(const QString &key, int page)
{
    if (page == 0) {
        forget();
        m_key = key;
        m_cursors.insert(0, std::nullopt);
    } else if (key != m_key) {
        return std::nullopt;
    } else if (m_endedFrom && page >= *m_endedFrom) {
        // Tested before the look-up, since a page past the end has no cursor stored and would
        // otherwise be refused.
        return Link{m_chain, std::nullopt, true};
    } else if (!m_cursors.contains(page)) {
        return std::nullopt;
    }
    return Link{m_chain, m_cursors.value(page), false};
}

void CatalogCursorChain::keep(const Link &link, int page, std::optional<QString> nextCursor)
{
    if (link.chain != m_chain || link.ended)
        return;
    if (nextCursor && !nextCursor->isEmpty())
        m_cursors.insert(page + 1, std::move(nextCursor));
    else
        m_endedFrom = page + 1;
}

void CatalogCursorChain::drop(const Link &link)
{
    if (link.chain == m_chain)
        forget();
}

void CatalogCursorChain::forget()
{
    // The new number makes links handed out earlier stale, so their late answers are ignored.
    ++m_chain;
    m_key.reset();
    m_cursors.clear();
    m_endedFrom.reset();
}
