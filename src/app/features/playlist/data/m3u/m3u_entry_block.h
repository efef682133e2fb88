#pragma once

// Turns a run of EXTINF/URL line pairs into one compact block of entries (`M3uEntryBlock`). Repeated
// values (a group, the logo of consecutive entries, a name that cleaning left unchanged or that ends the
// original name) are stored once.
#include "features/playlist/data/m3u/m3u_entry_list.h"
#include "features/playlist/data/m3u/m3u_entry_parser.h"

#include <array>
#include <vector>

// EXTINF/URL pairs waiting to be parsed, with the decoded text they point into.
struct M3uLinePairs {
    QList<QString> storage;
    std::vector<std::pair<QStringView, QStringView>> pairs;
    qsizetype chars = 0;

    void add(QStringView extinf, const QString &extinfStorage, QStringView url, const QString &urlStorage);

private:
    void keep(const QString &text);
};

struct M3uParsedBlock {
    M3uEntryBlock entries;
    M3uXtreamInferenceStats stats;
};

class M3uEntryBlockBuilder {
public:
    M3uEntryBlockBuilder(qint64 playlistId, ChannelCleanRules rules, qsizetype expectedChars = 0);

    void add(QStringView extinf, QStringView urlLine);
    M3uParsedBlock finish();

    static M3uParsedBlock build(const M3uLinePairs &pairs, qint64 playlistId, const ChannelCleanRules &rules);

private:
    using Store = SharedTextBlock::Span (SharedTextBlock::*)(QStringView);
    SharedTextBlock::Span addRepeated(QStringView text, SharedTextBlock::Span &previous, Store store);
    SharedTextBlock::Span addGroup(QStringView group);

    // Normalised groups live in the parser's memo, so a group's text is found again by its address; a
    // slot is taken only after its stored text compares equal.
    struct StoredGroup {
        const QChar *source = nullptr;
        SharedTextBlock::Span span;
    };
    static constexpr int kGroupSlotBits = 9;

    M3uEntryParser m_parser;
    M3uParsedBlock m_block;
    SharedTextBlock::Span m_previousLogo, m_previousCatchupType;
    std::array<StoredGroup, std::size_t(1) << kGroupSlotBits> m_groups{};
};
