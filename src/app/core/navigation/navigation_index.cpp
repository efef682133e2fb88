/*
 * Keeps one index for the process and signals only real changes.
 */
#include "core/navigation/navigation_index.h"

#include <QQmlEngine>

NavigationIndex &NavigationIndex::instance()
{
    static NavigationIndex *index = new NavigationIndex;
    return *index;
}

NavigationIndex *NavigationIndex::create(QQmlEngine *, QJSEngine *)
{
    NavigationIndex &index = instance();
    // Otherwise the QML engine could take ownership and delete an instance that C++ still uses.
    QQmlEngine::setObjectOwnership(&index, QQmlEngine::CppOwnership);
    return &index;
}

void NavigationIndex::setCurrentIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    emit currentIndexChanged();
}
