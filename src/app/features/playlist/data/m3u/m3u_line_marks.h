#pragma once

// Where the characters that give an EXTINF line its structure are: equals signs, double quotes and
// commas, found in one pass over the line. The attribute and display-name readers then jump between them
// instead of searching the line again for each attribute and each quoted value.
#include <QStringView>
#include <QVarLengthArray>

class M3uLineMarks {
public:
    using Positions = QVarLengthArray<qsizetype, 32>;

    explicit M3uLineMarks(QStringView line);

    const Positions &equalSigns() const { return m_equalSigns; }
    // The first double quote, or comma, at or after `from`; -1 when there is none.
    qsizetype quoteFrom(qsizetype from) const { return firstFrom(m_quotes, from); }
    qsizetype commaFrom(qsizetype from) const { return firstFrom(m_commas, from); }
    // Every double quote from the first one at or after `from` on, in order.
    const qsizetype *quotesFrom(qsizetype from) const;
    const qsizetype *quotesEnd() const { return m_quotes.cend(); }

private:
    static qsizetype firstFrom(const Positions &positions, qsizetype from);
    void note(qsizetype at, char16_t unit);

    Positions m_equalSigns;
    Positions m_quotes;
    Positions m_commas;
};
