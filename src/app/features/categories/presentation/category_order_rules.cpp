/*
 * Turns lists of category names into new lists, labels, rows and keys; it keeps no state, so each
 * result depends on the arguments alone. An edit runs in two halves: one function translates the
 * rows a view reports into a NameMove over the names, and applyMove carries it out, so the range
 * checks on the list sit in one place. A saved order makes the round trip through positionsOf when
 * stored and applyCustomOrder when shown. The sheet's rows are built on top of filterByQuery.
 */
#include "features/categories/presentation/category_order_rules.h"

#include "core/utils/string_cleaner.h"

#include <algorithm>

namespace category_order_rules {

namespace {

constexpr int kSeriesGlyph = 0xE58C;
constexpr int kFilmGlyph = 0xE792;
constexpr int kTelevisionGlyph = 0xEAE6;
constexpr int kListGlyph = 0xE25A;

} // namespace

QStringList applyMove(QStringList order, const std::optional<NameMove> &move)
{
    // No move, or a `from` outside the list, gives the order back unchanged, so the translating
    // functions need not know the list's length.
    if (!move || move->from < 0 || move->from >= order.size())
        return order;
    const QString name = order.takeAt(move->from);
    // The list is one name shorter here, so `to` equal to its size appends. With [A, B, C], from 0
    // to 2 leaves [B, C] and gives [B, C, A].
    order.insert(std::clamp(move->to, 0, static_cast<int>(order.size())), name);
    return order;
}

std::optional<NameMove> onReorderMove(int oldRow, int newRow)
{
    // The "all" row is fixed: it cannot be dragged, and no name can land before it.
    if (oldRow == 0 || newRow == 0)
        return std::nullopt;
    // One is subtracted for the "all" row, and one more on the way down for the gap the taken name
    // leaves. With rows all, A, B, C, dropping A (row 1) before row 4 gives {0, 2}, so B, C, A;
    // dropping C (row 3) before row 1 gives {2, 0}, so C, A, B.
    return NameMove{oldRow - 1, newRow > oldRow ? newRow - 2 : newRow - 1};
}

std::optional<NameMove> moveUpMove(int row)
{
    if (row <= 1)
        return std::nullopt;
    return NameMove{row - 1, row - 2};
}

std::optional<NameMove> moveDownMove(int row, int rowCount)
{
    // With 4 rows the last name is row 3 and stays; row 2 gives {1, 2}, which swaps the second and
    // third names.
    if (row == 0 || row >= rowCount - 1)
        return std::nullopt;
    return NameMove{row - 1, row};
}

std::optional<NameMove> dragReorderMove(int oldIndex, int newIndex)
{
    // No "all" row is counted here, so only the gap matters: in [A, B, C], 0 to 2 becomes {0, 1}
    // and gives B, A, C.
    return NameMove{oldIndex, oldIndex < newIndex ? newIndex - 1 : newIndex};
}

QStringList applyCustomOrder(const QStringList &groups, const CategoryPositions &positions)
{
    QList<int> positioned;
    QStringList rest;
    for (int i = 0; i < groups.size(); ++i) {
        if (positions.contains(groups[i]))
            positioned << i;
        else
            rest << groups[i];
    }
    // Stability keeps names with equal positions in source order. Groups [A, B, C, D] with C at 0
    // and A at 1 give C, A, B, D; positions of names absent from the groups have no effect.
    std::stable_sort(positioned.begin(), positioned.end(),
                     [&](int a, int b) { return positions.value(groups[a]) < positions.value(groups[b]); });
    QStringList ordered;
    ordered.reserve(groups.size());
    for (int index : positioned)
        ordered << groups[index];
    return ordered + rest;
}

QString displayCategoryLabel(const QString &name, const QString &customName)
{
    if (!customName.trimmed().isEmpty())
        return customName;
    const QString cleaned = StringCleaner::cleanCategoryName(name);
    return cleaned.isEmpty() ? name : cleaned;
}

CategoryPositions positionsOf(const QStringList &order)
{
    CategoryPositions positions;
    // A name that occurs twice ends with its last index, since insert replaces the earlier value.
    for (int i = 0; i < order.size(); ++i)
        positions.insert(order[i], i);
    return positions;
}

QStringList onReorder(QStringList order, int oldRow, int newRow)
{
    return applyMove(std::move(order), onReorderMove(oldRow, newRow));
}

QStringList moveUp(QStringList order, int row)
{
    return applyMove(std::move(order), moveUpMove(row));
}

QStringList moveDown(QStringList order, int row, int rowCount)
{
    return applyMove(std::move(order), moveDownMove(row, rowCount));
}

std::optional<QString> togglePicked(const std::optional<QString> &picked, const QString &name)
{
    if (picked == name)
        return std::nullopt;
    return name;
}

QStringList dragReorder(QStringList order, int oldIndex, int newIndex)
{
    return applyMove(std::move(order), dragReorderMove(oldIndex, newIndex));
}

QStringList filterByQuery(const QStringList &ordered, const QString &loweredQuery)
{
    if (loweredQuery.isEmpty())
        return ordered;
    QStringList kept;
    for (const QString &name : ordered) {
        if (name.toLower().contains(loweredQuery) || displayCategoryLabel(name).toLower().contains(loweredQuery))
            kept << name;
    }
    return kept;
}

QList<SheetEntry> sheetEntries(const QStringList &ordered, const QString &loweredQuery, int pinnedCount,
                               const QString &quickFiltersCaption, const QString &categoriesCaption,
                               const QString &allLabel)
{
    const QStringList kept = filterByQuery(ordered, loweredQuery);
    // A query without matches drops even the caption and the "all" row; without a query, an empty
    // list still shows both.
    if (!loweredQuery.isEmpty() && kept.isEmpty())
        return {};
    QList<SheetEntry> entries;
    if (pinnedCount > 0 && loweredQuery.isEmpty()) {
        entries << SheetEntry{SheetEntryKind::header, quickFiltersCaption};
        for (int i = 0; i < pinnedCount; ++i)
            entries << SheetEntry{SheetEntryKind::pinned, QString(), i};
    }
    entries << SheetEntry{SheetEntryKind::header, categoriesCaption};
    entries << SheetEntry{SheetEntryKind::allCategory, allLabel};
    for (const QString &name : kept)
        entries << SheetEntry{SheetEntryKind::category, name};
    return entries;
}

QString searchMemoryKey(const QString &contentType)
{
    const QString type = contentType.trimmed().toUpper();
    return type.isEmpty() ? QStringLiteral("MOBILE_CATEGORY_DEFAULT") : QStringLiteral("MOBILE_CATEGORY_") + type;
}

int contentTypeIcon(const QString &contentType)
{
    const QString type = contentType.trimmed().toUpper();
    if (type == QLatin1String("SERIES"))
        return kSeriesGlyph;
    if (type == QLatin1String("MOVIE"))
        return kFilmGlyph;
    if (type == QLatin1String("CHANNEL"))
        return kTelevisionGlyph;
    return kListGlyph;
}

} // namespace category_order_rules
