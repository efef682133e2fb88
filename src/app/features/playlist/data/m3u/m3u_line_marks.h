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

    // Walks the double quotes in order, for a reader whose positions only grow: the attribute and name
    // readers ask for a few dozen quotes per line, each after the one before.
    class QuoteCursor {
    public:
        explicit QuoteCursor(const M3uLineMarks &marks) : m_at(marks.m_quotes.cbegin()), m_end(marks.m_quotes.cend()) {}
        // The first double quote at or after `from`, or -1; `from` is never below that of an earlier call.
        qsizetype firstFrom(qsizetype from)
        {
            while (m_at != m_end && *m_at < from)
                ++m_at;
            return m_at == m_end ? -1 : *m_at;
        }

    private:
        const qsizetype *m_at;
        const qsizetype *m_end;
    };

    const Positions &equalSigns() const { return m_equalSigns; }
    // The first comma at or after `from`; -1 when there is none.
    qsizetype commaFrom(qsizetype from) const { return firstFrom(m_commas, from); }

private:
    static qsizetype firstFrom(const Positions &positions, qsizetype from);
    void note(qsizetype at, char16_t unit);

    Positions m_equalSigns;
    Positions m_quotes;
    Positions m_commas;
};
