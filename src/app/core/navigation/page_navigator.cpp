/*
 * Creates the shared navigator on first use and keeps it under C++ ownership, so the QML engine
 * does not delete it.
 */
#include "core/navigation/page_navigator.h"

#include <QQmlEngine>

PageNavigator &PageNavigator::instance()
{
    static PageNavigator *navigator = new PageNavigator;
    return *navigator;
}

PageNavigator *PageNavigator::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}
