#pragma once

// Turns a run of EXTINF/URL line pairs into one compact block of entries (`M3uEntryBlock`). Repeated
// values (the group or logo of consecutive entries, a name that cleaning left unchanged) are stored once.
#include "features/playlist/data/m3u/m3u_entry_list.h"
#include "features/playlist/data/m3u/m3u_entry_parser.h"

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
    SharedTextBlock::Span addRepeated(QStringView text, SharedTextBlock::Span &previous);

    M3uEntryParser m_parser;
    M3uParsedBlock m_block;
    SharedTextBlock::Span m_previousGroup, m_previousLogo, m_previousCatchupType;
};
