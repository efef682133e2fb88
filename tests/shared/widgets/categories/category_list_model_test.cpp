/*
 * Checks how the category list model orders and labels its rows, how a raw group name maps back to
 * a row, and when a label falls back to the raw name. The row test sets the label, groups and
 * custom names first, then reads them through the model's roles.
 */
#include "shared/widgets/categories/category_list_model.h"

#include <gtest/gtest.h>

TEST(CategoryListModel, AllFirstThenGroupsUnderTheirShownNames)
{
    CategoryListModel model;
    model.setProperty("allLabel", QStringLiteral("Tous"));
    model.setGroups({QStringLiteral("FR| Action"), QStringLiteral("Kids")});
    model.setCustomNames({{QStringLiteral("Kids"), QStringLiteral("Enfants")}});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(0), CategoryListModel::LabelRole).toString(), QStringLiteral("Tous"));
    EXPECT_TRUE(model.data(model.index(0), CategoryListModel::IsAllRole).toBool());
    EXPECT_EQ(model.data(model.index(2), CategoryListModel::LabelRole).toString(), QStringLiteral("Enfants"));
    EXPECT_EQ(model.data(model.index(2), CategoryListModel::NameRole).toString(), QStringLiteral("Kids"));
    // The "all" row is row 0, so two groups take rows 1 and 2. A name the model does not hold
    // gives row 0, not -1.
    EXPECT_EQ(model.rowOf(QStringLiteral("Kids")), 2);
    EXPECT_EQ(model.rowOf(QString()), 0);
    EXPECT_EQ(model.rowOf(QStringLiteral("Gone")), 0);
}

TEST(CategoryListModel, LabelFallsBackToTheRawNameWhenCleaningLeavesNothing)
{
    EXPECT_EQ(CategoryListModel::displayCategoryLabel(QStringLiteral("Sport"), QStringLiteral("  ")),
              CategoryListModel::displayCategoryLabel(QStringLiteral("Sport"), QString()));
    EXPECT_EQ(CategoryListModel::displayCategoryLabel(QStringLiteral("|"), QString()).isEmpty(), false);
}
