/*
 * Appends texts to a two-byte or a one-byte buffer and returns spans that record the place, the
 * length and which buffer holds them. Reading picks the buffer by the `narrow` flag: two-byte
 * texts are shared out of it, Latin-1 ones are converted into a new string. Null and empty texts
 * stay distinct throughout.
 */
#include "features/playlist/data/m3u/shared_text_block.h"

#include "features/playlist/data/m3u/m3u_ascii_blocks.h"

#include <algorithm>

SharedTextBlock::Span SharedTextBlock::add(QStringView text)
{
    if (text.isNull())
        return {};
    const Span span{qint32(m_buffer.size()), quint32(text.size())};
    // One growth for the text and the terminating zero that QString promises after its last character,
    // which shared strings keep.
    m_buffer.resize(m_buffer.size() + text.size() + 1);
    // Taken after the resize, which may move the buffer. Adding "ab" and then "cde" gives offsets
    // 0 and 3, as the zero takes one place.
    QChar *end = m_buffer.data() + span.offset;
    std::copy(text.begin(), text.end(), end);
    end[text.size()] = QChar(0);
    return span;
}

SharedTextBlock::Span SharedTextBlock::addCompact(QStringView text)
{
    if (text.isNull())
        return {};
    // Copied and checked in one pass; a text that turns out not to be Latin-1 is taken back.
    const Span span{qint32(m_narrow.size()), quint32(text.size()), 1};
    m_narrow.resize(m_narrow.size() + text.size());
    if (M3uAsciiBlocks::narrowLatin1Into(text, m_narrow.data() + span.offset))
        return span;
    m_narrow.resize(span.offset);
    return add(text);
}

bool SharedTextBlock::holds(Span span, QStringView text) const
{
    if (span.isNull() || text.isNull())
        return span.isNull() && text.isNull();
    if (!span.narrow)
        return view(span) == text;
    return QLatin1String(m_narrow.constData() + span.offset, qsizetype(span.size)) == text;
}

SharedTextBlock::Span SharedTextBlock::addSharingEnd(QStringView text, Span span)
{
    if (text.isNull() || span.isNull())
        return addCompact(text);
    const bool endsWithText = span.narrow
        ? QLatin1String(m_narrow.constData() + span.offset, qsizetype(span.size)).endsWith(text)
        : view(span).endsWith(text);
    if (!endsWithText)
        return addCompact(text);
    // A span at offset 10 with size 8 and a text of 3 give offset 15; the flag is kept because the
    // offset counts within that buffer.
    return {qint32(span.offset + qint32(span.size) - text.size()), quint32(text.size()), span.narrow};
}

QString SharedTextBlock::text(Span span) const
{
    if (span.isNull())
        return QString();
    if (span.size == 0)
        return QStringLiteral("");
    if (span.narrow)
        return QString::fromLatin1(m_narrow.constData() + span.offset, qsizetype(span.size));
    // Copying the pointer raises the reference count; moving the copy's begin and size leaves
    // `m_buffer` itself unchanged.
    QString::DataPointer shared = m_buffer.data_ptr();
    shared.setBegin(shared.data() + span.offset);
    shared.size = span.size;
    return QString(std::move(shared));
}
