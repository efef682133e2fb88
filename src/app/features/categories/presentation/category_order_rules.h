#pragma once

// The category lists' rules, as pure functions over lists of names: the saved order applied to a
// source list, the label a category shows, the edit operations of reorder mode (a drag, a move up or
// down, picking a row), the positions stored when reorder mode ends, and the phone sheet's search,
// rows and memory key.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Positions by category name, as last stored from an edited list.
using CategoryPositions = QHash<QString, int>;
// Custom display names by category name.
using CategoryCustomNames = QHash<QString, QString>;

namespace category_order_rules {

// Positioned names first by ascending position (ties in source order), then the others in source order.
QStringList applyCustomOrder(const QStringList &groups, const CategoryPositions &positions);
// The custom name when not blank, else the cleaned name, else the name itself.
QString displayCategoryLabel(const QString &name, const QString &customName = {});
// Each name at its index in the list.
CategoryPositions positionsOf(const QStringList &order);

// One name taken from index `from` of a list and put back at index `to` of what remains.
struct NameMove {
    int from = 0;
    int to = 0;
    bool operator==(const NameMove &) const = default;
};
QStringList applyMove(QStringList order, const std::optional<NameMove> &move);
std::optional<NameMove> onReorderMove(int oldRow, int newRow);
std::optional<NameMove> moveUpMove(int row);
std::optional<NameMove> moveDownMove(int row, int rowCount);
std::optional<NameMove> dragReorderMove(int oldIndex, int newIndex);

// A drop in the sidebar's reorderable list, with rows counted over the "all" row and the names (the
// "all" row is row 0): `newRow` is the row before which the name lands, as a drag reports it.
QStringList onReorder(QStringList order, int oldRow, int newRow);
// The name of row `row` one place up (from the second name on).
QStringList moveUp(QStringList order, int row);
// The name of row `row` one place down, for a list of `rowCount` rows (the "all" row included).
QStringList moveDown(QStringList order, int row, int rowCount);
std::optional<QString> togglePicked(const std::optional<QString> &picked, const QString &name);

// A drop in the phone sheet's list, indexes over the names only, as a drag reports them.
QStringList dragReorder(QStringList order, int oldIndex, int newIndex);

// The names a lower-cased query keeps: by their raw or cleaned name, never their custom name.
QStringList filterByQuery(const QStringList &ordered, const QString &loweredQuery);

enum class SheetEntryKind { header, pinned, allCategory, category };

struct SheetEntry {
    SheetEntryKind kind;
    // A caption, the "all" label or a category name.
    QString text;
    // The pinned entry's position among the pinned entries.
    int pinnedIndex = -1;
    bool operator==(const SheetEntry &) const = default;
};

// The rows of the phone sheet outside reorder mode; empty when a query keeps nothing.
QList<SheetEntry> sheetEntries(const QStringList &ordered, const QString &loweredQuery, int pinnedCount,
                               const QString &quickFiltersCaption, const QString &categoriesCaption,
                               const QString &allLabel);

QString searchMemoryKey(const QString &contentType);
// The glyph of a content type: series, film, TV, else the list glyph.
int contentTypeIcon(const QString &contentType);

} // namespace category_order_rules
