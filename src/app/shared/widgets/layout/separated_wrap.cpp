/*
 * Places children in centred lines and hides the separators that would stand at a line's end. The
 * free function layout() does the arithmetic on sizes alone, and the item applies its result in
 * updatePolish(). Property setters, added or removed children and size changes only request a
 * polish, so several changes before a frame end in one new layout.
 */
#include "shared/widgets/layout/separated_wrap.h"

#include "shared/widgets/assign_if_changed.h"

#include <algorithm>

namespace separated_wrap {

namespace {

// Keeps rounding in the summed widths from breaking a line that fits exactly.
constexpr double kTolerance = 1e-10;

// `children` and `xs` run in parallel: the child's index in the input and its left edge within the
// line.
struct Line {
    QList<int> children;
    QList<double> xs;
    double width = 0;
    double height = 0;

    void add(int child, const QSizeF &size, double gap)
    {
        xs.append(width + gap);
        children.append(child);
        width += gap + size.width();
        height = std::max(height, size.height());
    }
};

} // namespace

Layout layout(const QList<QSizeF> &sizes, double maxWidth, double spacing, double runSpacing)
{
    Layout result;
    result.offsets = QList<QPointF>(sizes.size());
    result.visible = QList<bool>(sizes.size(), false);
    QList<Line> lines;
    Line current;
    // Even indexes are items, odd ones separators. A separator with no item after it is never
    // reached and stays invisible.
    for (int j = 0; j < sizes.size(); j += 2) {
        result.visible[j] = true;
        if (j == 0) {
            current.add(j, sizes.at(j), 0);
            continue;
        }
        const QSizeF &separator = sizes.at(j - 1);
        const bool shows = separator.width() > 0;
        // With a line of 100, a separator of 4, spacing 8 and an item of 50, this is 100 + 20 + 50
        // = 170.
        const double needed =
            current.width + (shows ? separator.width() + 2 * spacing : spacing) + sizes.at(j).width();
        if (needed > maxWidth + kTolerance) {
            // The separator before this item joins neither line. The item opens the new line
            // without a width check, so one wider than `maxWidth` still gets a place.
            lines.append(current);
            current = Line();
            current.add(j, sizes.at(j), 0);
            continue;
        }
        if (shows) {
            current.add(j - 1, separator, spacing);
            result.visible[j - 1] = true;
        }
        current.add(j, sizes.at(j), spacing);
    }
    if (!current.children.isEmpty())
        lines.append(current);

    double width = 0;
    double y = 0;
    for (const Line &line : std::as_const(lines)) {
        width = std::max(width, line.width);
        for (int k = 0; k < line.children.size(); ++k) {
            const int child = line.children.at(k);
            // Centres the child in its line: a height of 12 in a line of 20 starts 4 below the
            // line's top.
            result.offsets[child] = QPointF(line.xs.at(k), y + (line.height - sizes.at(child).height()) / 2);
        }
        y += line.height + runSpacing;
    }
    // The last line's trailing `runSpacing` is taken off again, and the width is capped because a
    // single item may exceed `maxWidth`.
    result.size = QSizeF(std::min(width, maxWidth), lines.isEmpty() ? 0 : y - runSpacing);
    return result;
}

} // namespace separated_wrap

SeparatedWrapLayout::SeparatedWrapLayout(QQuickItem *parent) : QQuickItem(parent) {}

void SeparatedWrapLayout::setSpacing(double spacing)
{
    if (!assignIfChanged(m_spacing, spacing))
        return;
    emit spacingChanged();
    polish();
}

void SeparatedWrapLayout::setRunSpacing(double spacing)
{
    if (!assignIfChanged(m_runSpacing, spacing))
        return;
    emit spacingChanged();
    polish();
}

void SeparatedWrapLayout::setMaxWidth(double width)
{
    if (!assignIfChanged(m_maxWidth, width))
        return;
    emit maxWidthChanged();
    polish();
}

void SeparatedWrapLayout::watch(QQuickItem *child)
{
    connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::widthChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::heightChanged, this, &QQuickItem::polish);
}

void SeparatedWrapLayout::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange) {
        watch(value.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(value.item, nullptr, this, nullptr);
        // The list holds plain pointers, so a child that leaves must be dropped from it before it
        // can dangle.
        m_hidden.removeAll(value.item);
        polish();
    }
}

void SeparatedWrapLayout::updatePolish()
{
    // A Repeater that makes the children stands among them without taking a place.
    QList<QQuickItem *> children = childItems();
    // Must happen before the sizes are gathered: one extra entry would swap the even and odd
    // places of items and separators.
    children.removeIf([](const QQuickItem *child) { return child->inherits("QQuickRepeater"); });
    QList<QSizeF> sizes;
    sizes.reserve(children.size());
    for (QQuickItem *child : children)
        sizes.append(QSizeF(child->width(), child->height()));
    const separated_wrap::Layout placed = separated_wrap::layout(sizes, m_maxWidth, m_spacing, m_runSpacing);
    for (int i = 0; i < children.size(); ++i) {
        QQuickItem *child = children.at(i);
        child->setPosition(placed.offsets.at(i));
        // Only the separators at line ends are hidden here; they show again when their line changes.
        if (!placed.visible.at(i) && child->isVisible()) {
            child->setVisible(false);
            // Recorded only when this pass hides it, so the branch below shows again nothing that
            // was hidden elsewhere.
            m_hidden.append(child);
        } else if (placed.visible.at(i) && m_hidden.removeAll(child) > 0) {
            child->setVisible(true);
        }
    }
    setImplicitSize(placed.size.width(), placed.size.height());
}
