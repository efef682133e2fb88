#include "features/playlist/data/m3u/shared_text_block.h"

SharedTextBlock::Span SharedTextBlock::add(QStringView text)
{
    if (text.isNull())
        return {};
    const Span span{qint32(m_buffer.size()), qint32(text.size())};
    m_buffer.append(text);
    // QString promises a terminating zero after its last character; shared strings keep that promise.
    m_buffer.append(QChar(0));
    return span;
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
