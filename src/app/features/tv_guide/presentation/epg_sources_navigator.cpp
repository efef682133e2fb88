/*
 * Hands QML and C++ callers the same object, whose open() turns a profile id of 1 or more into
 * pushRequested and drops anything lower.
 */
#include "features/tv_guide/presentation/epg_sources_navigator.h"

#include <QQmlEngine>

EpgSourcesNavigator &EpgSourcesNavigator::instance()
{
    static EpgSourcesNavigator *navigator = new EpgSourcesNavigator;
    return *navigator;
}

EpgSourcesNavigator *EpgSourcesNavigator::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

void EpgSourcesNavigator::open(double profileId)
{
    if (profileId >= 1)
        emit pushRequested(profileId);
}
