#include "shared/widgets/layout/separated_wrap.h"

#include <gtest/gtest.h>

namespace {

// Items of 40 × 20 between separators of 6 × 14.
QList<QSizeF> facts(int items, double separatorWidth = 6)
{
    QList<QSizeF> sizes;
    for (int i = 0; i < items; ++i) {
        if (i > 0)
            sizes << QSizeF(separatorWidth, 14);
        sizes << QSizeF(40, 20);
    }
    return sizes;
}

separated_wrap::Layout place(const QList<QSizeF> &sizes, double maxWidth)
{
    return separated_wrap::layout(sizes, maxWidth, 8, 8);
}

} // namespace

TEST(SeparatedWrap, SeparatorsShowOnlyBetweenItemsOfOneLine)
{
    // A, 8, |, 8, B, 8, |, 8, C: 40 + 22 + 40 + 22 + 40.
    const separated_wrap::Layout one = place(facts(3), 500);
    EXPECT_EQ(one.size, QSizeF(164, 20));
    EXPECT_EQ(one.visible, QList<bool>(5, true));
    EXPECT_EQ(one.offsets, (QList<QPointF>{{0, 0}, {48, 3}, {62, 0}, {110, 3}, {124, 0}})) << "centred in the line";

    // C no longer fits after B: the separator before it is hidden and C opens the next line.
    const separated_wrap::Layout two = place(facts(3), 150);
    EXPECT_EQ(two.visible, (QList<bool>{true, true, true, false, true}));
    EXPECT_EQ(two.offsets.at(4), QPointF(0, 28));
    EXPECT_EQ(two.size, QSizeF(102, 48));

    // A line that fills the width exactly does not break.
    EXPECT_EQ(place(facts(3), 164).size.height(), 20);
}

TEST(SeparatedWrap, MissingSeparatorsWideItemsAndNoChildren)
{
    const separated_wrap::Layout gaps = place(facts(2, 0), 500);
    EXPECT_EQ(gaps.visible, (QList<bool>{true, false, true}));
    EXPECT_EQ(gaps.offsets.at(2), QPointF(48, 0)) << "a missing separator keeps the items 8 apart";

    const separated_wrap::Layout wide = place({QSizeF(40, 20), QSizeF(6, 14), QSizeF(300, 20)}, 200);
    EXPECT_EQ(wide.offsets.at(2), QPointF(0, 28)) << "an item wider than the line stands alone";
    EXPECT_EQ(wide.size.width(), 200);

    EXPECT_EQ(place({}, 200).size, QSizeF(0, 0));
}
