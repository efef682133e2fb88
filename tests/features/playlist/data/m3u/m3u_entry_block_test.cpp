#include "features/playlist/data/m3u/m3u_entry_block.h"

#include "core/utils/channel_clean_rules.h"

#include <gtest/gtest.h>

namespace {

// One block of entries built from `extinf`/URL lines, as a builder thread builds it.
M3uEntryBlock build(const QStringList &lines)
{
    M3uLinePairs pairs;
    for (qsizetype at = 0; at + 1 < lines.size(); at += 2)
        pairs.add(lines[at], lines[at], lines[at + 1], lines[at + 1]);
    return M3uEntryBlockBuilder::build(pairs, 1, ChannelCleanRules::defaults()).entries;
}

QString entryWithGroup(const QString &group)
{
    return QStringLiteral("#EXTINF:-1 group-title=\"%1\",Name").arg(group);
}

bool isTerminated(const QString &text)
{
    return text.constData()[text.size()] == QChar(0);
}

} // namespace

// Parsers made one after another on a thread share the normal forms of the groups they have seen.
TEST(M3uEntryBlock, GroupNormalisedOnceForEveryParserOfAThread)
{
    M3uEntryParser first(ChannelCleanRules::defaults());
    M3uEntryParser second(ChannelCleanRules::defaults());
    M3uXtreamInferenceStats stats;
    M3uEntryFields a, b, c;
    ASSERT_TRUE(first.parse(u"#EXTINF:-1 group-title=\" Sport \",A", u"http://h/1", stats, a));
    ASSERT_TRUE(first.parse(u"#EXTINF:-1 group-title=\"News\",B", u"http://h/2", stats, b));
    ASSERT_TRUE(second.parse(u"#EXTINF:-1 group-title=\" Sport \",C", u"http://h/3", stats, c));
    EXPECT_EQ(c.group, u"Sport");
    EXPECT_EQ(c.group.data(), a.group.data());
}

// More distinct groups than the memo keeps: the groups met before it was emptied still come out right.
TEST(M3uEntryBlock, GroupsStayRightPastTheRememberedCount)
{
    QStringList lines;
    for (int round = 0; round < 2; ++round)
        for (int group = 0; group < 1500; ++group)
            lines << entryWithGroup(QStringLiteral(" G%1 ").arg(group)) << QStringLiteral("http://h/%1").arg(group);
    const M3uEntryBlock block = build(lines);
    ASSERT_EQ(block.records.size(), 3000);
    for (qsizetype at = 0; at < block.records.size(); ++at)
        ASSERT_EQ(block.channel(at).group, QStringLiteral("G%1").arg(at % 1500)) << at;
}

// A group that comes back later in a block is stored once; a name that ends its original name is kept
// inside it, whichever form the original name is stored in. All stay terminated texts.
TEST(M3uEntryBlock, RepeatedTextsAreStoredOnce)
{
    const M3uEntryBlock block = build({entryWithGroup("Sport"), "http://h/1", entryWithGroup("News"), "http://h/2",
                                       entryWithGroup("Sport"), "http://h/3",
                                       "#EXTINF:-1 group-title=\"News\",FR | TF1", "http://h/4",
                                       "#EXTINF:-1 group-title=\"News\",RU | Спорт", "http://h/5"});
    ASSERT_EQ(block.records.size(), 5);
    const Channel first = block.channel(0);
    const Channel third = block.channel(2);
    EXPECT_EQ(third.group, "Sport");
    EXPECT_EQ(third.group.constData(), first.group.constData());
    EXPECT_EQ(block.channel(1).group, "News");

    const Channel prefixed = block.channel(3);
    EXPECT_EQ(prefixed.group, "News");
    EXPECT_EQ(prefixed.originalName, "FR | TF1");
    EXPECT_EQ(prefixed.name, "TF1");
    const Channel cyrillic = block.channel(4);
    EXPECT_EQ(cyrillic.originalName, QStringLiteral("RU | Спорт"));
    EXPECT_EQ(cyrillic.name, QStringLiteral("Спорт"));
    EXPECT_EQ(cyrillic.name.constData(), cyrillic.originalName.constData() + 5);
    for (qsizetype at : {3, 4}) {
        const M3uEntryRecord &record = block.records[at];
        EXPECT_EQ(record.name.offset, record.originalName.offset + 5) << at;
        EXPECT_EQ(record.name.narrow, record.originalName.narrow) << at;
    }
    for (const QString &text : {first.group, prefixed.name, prefixed.originalName, cyrillic.name, cyrillic.originalName})
        EXPECT_TRUE(isTerminated(text)) << text.toStdString();
}

// Addresses, names and guide ids are kept as bytes only when they are Latin-1: each comes out as it went
// in, stored either way, and a logo repeated after one stored the other way is still told apart.
TEST(M3uEntryBlock, LongTextsComeOutAsTheyWentInWhateverTheirCharacters)
{
    const QStringList addresses = {
        QStringLiteral("http://h:8080/live/u/p/1.ts"),
        QStringLiteral("http://h/chaîne/é.ts"),
        QStringLiteral("http://h/\u0645\u0628\u0627\u0634\u0631.ts"),
        QStringLiteral("http://h/\U0001F3C6/2.ts"),
        QStringLiteral("http://h/\u007F\u0080.ts"),
        QStringLiteral("http://h/\u00FF\u0100.ts"),
        QStringLiteral("http://h/\u00FF.ts"),
        QStringLiteral("http://h:8080/live/u/p/1.ts"),
    };
    QStringList lines;
    for (const QString &address : addresses) {
        lines << QStringLiteral("#EXTINF:-1 tvg-id=\"%1\" tvg-logo=\"%1\" catchup=\"xc\" catchup-source=\"%1?s\",%1").arg(address)
              << address;
    }
    const M3uEntryBlock block = build(lines);
    ASSERT_EQ(block.records.size(), addresses.size());
    for (qsizetype at = 0; at < addresses.size(); ++at) {
        const Channel entry = block.channel(at);
        EXPECT_EQ(entry.streamUrl, addresses[at]) << at;
        EXPECT_EQ(entry.logo, addresses[at]) << at;
        EXPECT_EQ(entry.catchupSource, addresses[at] + QStringLiteral("?s")) << at;
        EXPECT_EQ(entry.tvgId, addresses[at]) << at;
        EXPECT_EQ(entry.originalName, addresses[at]) << at;
        for (const QString &text : {entry.streamUrl, entry.logo, entry.catchupSource, entry.tvgId, entry.originalName, entry.name})
            EXPECT_TRUE(isTerminated(text)) << at;
    }
}

// Either form of a stored text answers whether it holds a given text as the text itself would.
TEST(SharedTextBlock, StoredTextsCompareAlikeInBothForms)
{
    struct Case {
        QString stored;
        QString asked;
        bool same;
    };
    const Case cases[] = {
        {QStringLiteral("http://a/1"), QStringLiteral("http://a/1"), true},
        {QStringLiteral("http://a/1"), QStringLiteral("http://a/2"), false},
        {QStringLiteral("http://a/1"), QStringLiteral("http://a/1/"), false},
        {QStringLiteral("http://a/é"), QStringLiteral("http://a/é"), true},
        {QStringLiteral("http://a/e"), QStringLiteral("http://a/é"), false},
        {QStringLiteral("Télé \u00FF"), QStringLiteral("Télé \u00FF"), true},
        {QStringLiteral("Télé \u00FF"), QStringLiteral("Télé \u0100"), false},
        {QStringLiteral("Télé \u0100"), QStringLiteral("Télé \u00FF"), false},
        {QStringLiteral(""), QStringLiteral(""), true},
        {QStringLiteral(""), QString(), false},
        {QString(), QString(), true},
    };
    SharedTextBlock block;
    for (const Case &c : cases) {
        for (const SharedTextBlock::Span span : {block.add(c.stored), block.addCompact(c.stored)}) {
            EXPECT_EQ(block.holds(span, c.asked), c.same) << c.stored.toStdString() << " / " << c.asked.toStdString();
            EXPECT_EQ(block.text(span), c.stored);
            EXPECT_EQ(block.text(span).isNull(), c.stored.isNull());
        }
    }
}
