/*
 * Compares the texts SharedTextBlocks decodes with what QString::fromUtf8 makes of the same bytes,
 * over chosen malformed sequences and 20000 random ones. It then lets the blocks go out of scope
 * and changes some of the texts they handed out, to show that the texts keep their content and do
 * not write into one another.
 */
#include "features/epg/domain/shared_text_blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

void expectSameAsQt(const QString &shared, std::string_view bytes)
{
    const QString expected = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    EXPECT_EQ(shared, expected) << bytes;
    // An empty text has to match on null as well as on content, since QString treats null and
    // empty as equal.
    EXPECT_EQ(shared.isNull(), expected.isNull()) << bytes;
    EXPECT_EQ(shared.utf16()[shared.size()], u'\0') << bytes;
}

} // namespace

TEST(SharedTextBlocks, DecodesEveryTextAsQtDoes)
{
    const std::string_view texts[] = {
        "\xEF\xBB\xBF" "d'abord", "", "Le journal 17", "Météo", "\xEF\xBB\xBF" "avec marque d'ordre", "\xF0\x9F\x93\xBA TV", "coupé \xC3",
        "\xE2\x82", "\xC3\x28", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF\xFE", "a\0b",
        "http://img.example.net/12/34.jpg",
    };
    SharedTextBlocks blocks;
    for (const std::string_view text : texts)
        expectSameAsQt(blocks.fromUtf8(text), text);
    // One byte past the longest shared length, so the text takes the path for long ones.
    const std::string longText(SharedTextBlocks::kLongestSharedBytes + 1, 'x');
    expectSameAsQt(blocks.fromUtf8(longText), longText);

    // A fixed seed repeats the same byte strings in every run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 20000; ++i) {
        std::string bytes(size_t(length(random)), '\0');
        // 160 draws in 256 are forced into ASCII, so valid runs mix with stray high bytes.
        for (char &c : bytes)
            c = char(byte(random) < 160 ? byte(random) & 0x7F : byte(random));
        expectSameAsQt(blocks.fromUtf8(bytes), bytes);
    }
}

TEST(SharedTextBlocks, TextsOutliveTheirBlocksAndChangeAlone)
{
    std::vector<QString> texts;
    {
        // Even the shortest text, "titre 0", takes 8 units with its terminator, so the loop asks
        // for at least three blocks' worth.
        SharedTextBlocks blocks;
        // Enough texts to fill several blocks.
        for (int i = 0; i < 3 * SharedTextBlocks::kBlockUnits / 8; ++i)
            texts.push_back(blocks.fromUtf8(std::string("titre ") + std::to_string(i)));
    }
    for (size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(texts[i], QStringLiteral("titre %1").arg(i));

    texts[0].append(QStringLiteral(" rallongé"));
    // An in-place write and an append must both leave the neighbouring text 2 untouched.
    texts[1][0] = u'T';
    EXPECT_EQ(texts[0], QStringLiteral("titre 0 rallongé"));
    EXPECT_EQ(texts[1], QStringLiteral("Titre 1"));
    EXPECT_EQ(texts[2], QStringLiteral("titre 2"));
    const QString last = texts.back();
    // Drops the vector's own copy, so that appending to alone has only last to disturb.
    texts.resize(texts.size() - 1);
    QString alone = last;
    alone.append(u'!');
    EXPECT_EQ(last, QStringLiteral("titre %1").arg(texts.size()));
    EXPECT_EQ(alone, last + u'!');
}
