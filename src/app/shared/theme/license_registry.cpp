/*
 * Keeps one licence text per package for the whole process, in the order in which the packages
 * were first added.
 */
#include "shared/theme/license_registry.h"

LicenseRegistry &LicenseRegistry::instance()
{
    static LicenseRegistry registry;
    return registry;
}

void LicenseRegistry::add(const QString &package, const QString &text)
{
    for (LicenseEntry &entry : m_entries) {
        if (entry.package == package) {
            entry.text = text;
            return;
        }
    }
    m_entries.append({package, text});
}
