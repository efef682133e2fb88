#include "shared/theme/view_scopes.h"

namespace view_scopes {

QQuickItem *enclosingItem(const QQuickItem *item)
{
    // A popup's own item hangs under the window's overlay; its declaration place is the popup's parent.
    if (item->inherits("QQuickPopupItem") && item->parent()) {
        if (auto *declaredIn = item->parent()->property("parent").value<QQuickItem *>(); declaredIn && declaredIn != item)
            return declaredIn;
    }
    return item->parentItem();
}

} // namespace view_scopes

ScopeMarkerAttached::ScopeMarkerAttached(QObject *attachee, Test test)
    : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee)), m_test(test)
{
    if (m_item)
        connect(m_item, &QQuickItem::parentChanged, this, &ScopeMarkerAttached::activeChanged);
}

bool ScopeMarkerAttached::active() const
{
    return m_item && m_test(m_item);
}

ScopeMarkerItem::ScopeMarkerItem(QQuickItem *parent) : QQuickItem(parent)
{
}

void ScopeMarkerItem::setMarks(bool marks)
{
    if (marks == m_marks)
        return;
    m_marks = marks;
    emit marksChanged();
}

void ScopeMarkerItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        followChild();
}

void ScopeMarkerItem::followChild()
{
    disconnect(m_width);
    disconnect(m_height);
    const QList<QQuickItem *> children = childItems();
    if (children.isEmpty())
        return;
    QQuickItem *child = children.first();
    const auto apply = [this, child] {
        setImplicitSize(child->implicitWidth(), child->implicitHeight());
    };
    m_width = connect(child, &QQuickItem::implicitWidthChanged, this, apply);
    m_height = connect(child, &QQuickItem::implicitHeightChanged, this, apply);
    apply();
}

ScopeMarkerAttached *DeriroDedavorScope::qmlAttachedProperties(QObject *object)
{
    return new ScopeMarkerAttached(object, &DeriroDedavorScope::isActive);
}

ScopeMarkerAttached *InstantFocusFeedback::qmlAttachedProperties(QObject *object)
{
    return new ScopeMarkerAttached(object, &InstantFocusFeedback::isActive);
}
