#pragma once

// Marker scopes placed above a subtree: the themed scope of dialogs, sheets and catalogue panels
// (DeriroDedavorScope, what DeriroDedavorTheme.wrap places) and the instant focus feedback of the
// player's overlay (InstantFocusFeedback). A view asks `DeriroDedavorScope.active` or
// `InstantFocusFeedback.active` (attached properties) whether it lies inside one. The answer follows
// the view's own parent; a scope moving further up does not notify its dependants.
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace view_scopes {

// The item a view hangs under: its parent item, or, for the content of a popup, the item the popup was
// declared in.
QQuickItem *enclosingItem(const QQuickItem *item);

template<typename Marker> bool isInside(const QQuickItem *item)
{
    for (QQuickItem *current = item ? enclosingItem(item) : nullptr; current; current = enclosingItem(current)) {
        if (const auto *marker = qobject_cast<Marker *>(current); marker && marker->marks())
            return true;
    }
    return false;
}

} // namespace view_scopes

class ScopeMarkerAttached : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)

public:
    using Test = bool (*)(const QQuickItem *);
    ScopeMarkerAttached(QObject *attachee, Test test);

    bool active() const;

signals:
    void activeChanged();

private:
    QQuickItem *m_item;
    Test m_test;
};

// Lays its children out as a plain item; its size follows its first child's implicit size unless set.
// With `marks` false it stands aside, for views that are in the scope only sometimes.
class ScopeMarkerItem : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(bool marks READ marks WRITE setMarks NOTIFY marksChanged)

public:
    explicit ScopeMarkerItem(QQuickItem *parent = nullptr);

    bool marks() const { return m_marks; }
    void setMarks(bool marks);

signals:
    void marksChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void followChild();
    QMetaObject::Connection m_width;
    QMetaObject::Connection m_height;
    bool m_marks = true;
};

class DeriroDedavorScope : public ScopeMarkerItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(ScopeMarkerAttached)

public:
    using ScopeMarkerItem::ScopeMarkerItem;
    static bool isActive(const QQuickItem *item) { return view_scopes::isInside<DeriroDedavorScope>(item); }
    static ScopeMarkerAttached *qmlAttachedProperties(QObject *object);
};

class InstantFocusFeedback : public ScopeMarkerItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(ScopeMarkerAttached)

public:
    using ScopeMarkerItem::ScopeMarkerItem;
    static bool isActive(const QQuickItem *item) { return view_scopes::isInside<InstantFocusFeedback>(item); }
    static ScopeMarkerAttached *qmlAttachedProperties(QObject *object);
};
