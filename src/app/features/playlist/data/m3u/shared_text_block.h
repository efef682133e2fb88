#pragma once

// Text storage for many small strings made together (the fields of a run of parsed entries): all of them
// live in one buffer, and the QStrings handed out share it through its reference count instead of each
// owning an allocation. A string that is later changed detaches as any shared QString does. The long
// texts of an entry (its addresses and names, nearly always Latin-1) are kept at one byte a character
// instead when they can be: a large list then holds a third less, for one allocation each time such a
// text is read.
#include <QString>
#include <QStringView>

class SharedTextBlock {
public:
    // 32-bit offsets keep the records of large playlists small; one block holds far less than 4 GiB.
    struct Span {
        qint32 offset = -1;
        quint32 size : 31 = 0;
        // Kept as Latin-1 bytes.
        quint32 narrow : 1 = 0;
        bool isNull() const { return offset < 0; }
        bool operator==(const Span &other) const = default;
    };

    SharedTextBlock() = default;
    explicit SharedTextBlock(qsizetype expectedChars)
    {
        m_buffer.reserve(expectedChars);
        m_narrow.reserve(expectedChars);
    }

    // A null view stays a null span. Texts are taken once everything has been added and the block sealed.
    Span add(QStringView text);
    // As `add`, at one byte a character when the text is all Latin-1.
    Span addCompact(QStringView text);
    // `text` as the end of the stored `span` when it is that (the terminating zero of a text of two bytes a
    // character is already there), else as `addCompact` stores it.
    Span addSharingEnd(QStringView text, Span span);
    void seal()
    {
        m_buffer.squeeze();
        m_narrow.squeeze();
    }
    QString text(Span span) const;
    // Whether `span` holds `text` (null only for a null span).
    bool holds(Span span, QStringView text) const;
    // The text of a span that `add` stored, as stored so far; valid until the next add.
    QStringView view(Span span) const
    {
        Q_ASSERT(!span.narrow);
        return span.isNull() ? QStringView() : QStringView(m_buffer).sliced(span.offset, span.size);
    }

private:
    QString m_buffer;
    QByteArray m_narrow;
};
