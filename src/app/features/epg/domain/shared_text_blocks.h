#pragma once

// Decodes the short texts of a guide (titles, icons, descriptions) into shared blocks of text: one
// allocation for a block of texts instead of one for each text. A guide is read on several threads that
// share the allocator's few pools, so every allocation saved is a lock not taken. The texts are ordinary
// strings sharing their block, which is freed with the last of them; longer texts get their own, so that
// a kept text never holds a block much larger than itself.
#include <QString>
#include <QStringDecoder>

#include <string_view>

class SharedTextBlocks {
public:
    static constexpr qsizetype kBlockUnits = 8192;
    static constexpr qsizetype kLongestSharedBytes = 1024;

    // The same text as QString::fromUtf8 gives.
    QString fromUtf8(std::string_view bytes);

private:
    QString m_block;
    qsizetype m_used = 0;
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};
