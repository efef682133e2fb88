#pragma once

// Text storage for many small strings made together (the fields of a run of parsed entries): all of them
// live in one buffer, and the QStrings handed out share it through its reference count instead of each
// owning an allocation. A string that is later changed detaches as any shared QString does.
#include <QString>
#include <QStringView>

class SharedTextBlock {
public:
    // 32-bit offsets keep the records of large playlists small; one block holds far less than 4 GiB.
    struct Span {
        qint32 offset = -1;
        qint32 size = 0;
        bool isNull() const { return offset < 0; }
        bool operator==(const Span &other) const = default;
    };

    SharedTextBlock() = default;
    explicit SharedTextBlock(qsizetype expectedChars) { m_buffer.reserve(expectedChars); }

    // A null view stays a null span. Texts are taken once everything has been added and the block sealed.
    Span add(QStringView text);
    // `text` as the end of the stored `span` when it is that (the terminating zero is already there), else
    // as `add` stores it.
    Span addSharingEnd(QStringView text, Span span);
    void seal() { m_buffer.squeeze(); }
    QString text(Span span) const;
    // The text as stored so far; valid until the next add.
    QStringView view(Span span) const
    {
        return span.isNull() ? QStringView() : QStringView(m_buffer).sliced(span.offset, span.size);
    }

private:
    QString m_buffer;
};
