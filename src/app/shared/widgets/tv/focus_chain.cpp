/*
 * Collects the focus targets of a view by following Qt's Tab chain from the view until it leaves
 * or repeats. The index lookup and the step both rebuild that list on each call, so they follow
 * the items as they are now and keep no state between calls.
 */
#include "shared/widgets/tv/focus_chain.h"

#include <QQuickItem>

namespace {

// Far more targets than a page holds: a chain that does not come back to its view still ends.
constexpr int kLongestChain = 500;

bool isInside(const QQuickItem *item, const QQuickItem *view)
{
    // isAncestorOf is false for the view itself, hence the separate comparison.
    return item && (item == view || view->isAncestorOf(item));
}

} // namespace

FocusChain *FocusChain::create(QQmlEngine *, QJSEngine *)
{
    return new FocusChain;
}

QList<QQuickItem *> FocusChain::targets(QQuickItem *view)
{
    QList<QQuickItem *> list;
    if (!view)
        return list;
    QQuickItem *item = view->nextItemInFocusChain(true);
    for (int guard = 0; item && guard < kLongestChain; ++guard) {
        // The chain may wrap round to the view or to a target already listed, so both end the walk
        // as leaving the view does.
        if (!isInside(item, view) || item == view || list.contains(item))
            break;
        list.append(item);
        item = item->nextItemInFocusChain(true);
    }
    return list;
}

QVariantList FocusChain::targetsWithin(QQuickItem *view)
{
    QVariantList list;
    for (QQuickItem *item : targets(view))
        list.append(QVariant::fromValue(item));
    return list;
}

int FocusChain::indexOf(QQuickItem *view, QQuickItem *item)
{
    const QList<QQuickItem *> list = targets(view);
    for (int i = 0; i < list.size(); ++i) {
        if (isInside(item, list.at(i)))
            return i;
    }
    return -1;
}

QQuickItem *FocusChain::step(QQuickItem *view, QQuickItem *from, bool forward)
{
    const QList<QQuickItem *> list = targets(view);
    int index = -1;
    for (int i = 0; i < list.size() && index < 0; ++i) {
        if (isInside(from, list.at(i)))
            index = i;
    }
    // From outside every target, the walk enters at the end it goes from.
    const int next = index < 0 ? (forward ? 0 : int(list.size()) - 1) : index + (forward ? 1 : -1);
    // With three targets, forward from the last gives 3 and backward from the first gives -1: both
    // answer null and leave the focus alone. An empty list ends here too.
    if (next < 0 || next >= list.size())
        return nullptr;
    list.at(next)->forceActiveFocus(Qt::OtherFocusReason);
    return list.at(next);
}
