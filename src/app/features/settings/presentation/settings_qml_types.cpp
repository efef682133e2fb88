/*
 * Registers C++ types by hand under one QML module name at version 1.0, in a single function that
 * has to run before a QML document using them is loaded.
 */
#include "features/settings/presentation/settings_qml_types.h"

#include "features/settings/presentation/country_filter_controller.h"
#include "features/settings/presentation/parental_control_settings_controller.h"
#include "features/settings/presentation/settings_categories.h"
#include "features/settings/presentation/settings_content_state.h"
#include "features/settings/presentation/settings_scroll.h"

#include <QQmlEngine>

namespace {

constexpr const char *kModule = "Orvik";

} // namespace

void registerSettingsQmlTypes()
{
    qmlRegisterType<SettingsContentState>(kModule, 1, 0, "SettingsContentState");
    qmlRegisterType<ParentalControlSettingsController>(kModule, 1, 0, "ParentalControlSettingsController");
    qmlRegisterType<CountryFilterController>(kModule, 1, 0, "CountryFilterController");
    // Singletons are registered with a factory: the engine calls create() when QML first uses the
    // name, then keeps and owns the object it returned.
    qmlRegisterSingletonType<SettingsCategories>(kModule, 1, 0, "SettingsCategories", &SettingsCategories::create);
    qmlRegisterSingletonType<SettingsScroll>(kModule, 1, 0, "SettingsScroll", &SettingsScroll::create);
}
