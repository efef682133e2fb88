#pragma once

// The cursors that chain a tab's pages of the server catalogue under one key of filters: page 0 begins
// a chain, each answer leaves the cursor of the page after it, and a later page of another key is not
// the catalogue's to serve. Once an answer leaves no cursor the catalogue has listed everything: the
// pages after it take nothing more from it (the source rows served beside it go on). An answer that
// comes after a newer chain began (a quick second search) leaves that chain alone.
#include <QHash>
#include <QString>

#include <optional>

class CatalogCursorChain {
public:
    struct Link {
        quint64 chain = 0;
        // None for the first page.
        std::optional<QString> cursor;
        // The catalogue listed its last title on an earlier page of the chain.
        bool ended = false;
    };

    // None when the page cannot be served from the catalogue under `key`.
    std::optional<Link> start(const QString &key, int page);
    void keep(const Link &link, int page, std::optional<QString> nextCursor);
    // A first page that failed ends its chain.
    void drop(const Link &link);

private:
    void forget();

    std::optional<QString> m_key;
    QHash<int, std::optional<QString>> m_cursors;
    std::optional<int> m_endedFrom;
    quint64 m_chain = 0;
};
