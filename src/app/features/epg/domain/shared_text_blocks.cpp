#include "features/epg/domain/shared_text_blocks.h"

QString SharedTextBlocks::fromUtf8(std::string_view bytes)
{
    const auto length = qsizetype(bytes.size());
    if (length == 0 || length > kLongestSharedBytes)
        return QString::fromUtf8(bytes.data(), length);
    // A UTF-8 text never decodes to more UTF-16 units than it has bytes; one unit more for the null that
    // ends each text, as QString::utf16() promises.
    if (m_block.isNull() || kBlockUnits - m_used < length + 1) {
        m_block = QString(kBlockUnits, Qt::Uninitialized);
        m_used = 0;
    }
    QStringPrivate &block = m_block.data_ptr();
    QChar *const begin = reinterpret_cast<QChar *>(block.data()) + m_used;
    // Each text is read on its own, a byte order mark at its start dropped as QString::fromUtf8 does.
    m_decoder.resetState();
    QChar *const end = m_decoder.appendToBuffer(begin, QByteArrayView(bytes.data(), length));
    *end = QChar(u'\0');
    const qsizetype units = end - begin;
    m_used += units + 1;
    block.d_ptr()->ref();
    return QString(QStringPrivate(block.d_ptr(), reinterpret_cast<char16_t *>(begin), units));
}
