#include "features/playlist/data/m3u/shared_text_block.h"

#include <algorithm>

SharedTextBlock::Span SharedTextBlock::add(QStringView text)
{
    if (text.isNull())
        return {};
    const Span span{qint32(m_buffer.size()), qint32(text.size())};
    // One growth for the text and the terminating zero that QString promises after its last character,
    // which shared strings keep.
    m_buffer.resize(m_buffer.size() + text.size() + 1);
    QChar *end = m_buffer.data() + span.offset;
    std::copy(text.begin(), text.end(), end);
    end[text.size()] = QChar(0);
    return span;
}

SharedTextBlock::Span SharedTextBlock::addSharingEnd(QStringView text, Span span)
{
    if (!text.isNull() && !span.isNull() && view(span).endsWith(text))
        return {qint32(span.offset + span.size - text.size()), qint32(text.size())};
    return add(text);
}

QString SharedTextBlock::text(Span span) const
{
    if (span.isNull())
        return QString();
    if (span.size == 0)
        return QStringLiteral("");
    QString::DataPointer shared = m_buffer.data_ptr();
    shared.setBegin(shared.data() + span.offset);
    shared.size = span.size;
    return QString(std::move(shared));
}
