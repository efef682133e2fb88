/*
 * Picks the icon family, turns code points into text and registers the font's licence.
 */
#include "shared/theme/app_icons.h"

#include "shared/theme/license_registry.h"
#include "shared/theme/responsive.h"

#include <QFile>

QString AppIcon::resolveFamily(bool active, bool isTV)
{
    if (active)
        return QString::fromLatin1(kIconFamilyFill);
    return QString::fromLatin1(isTV ? kIconFamilyBold : kIconFamilyRegular);
}

AppIcons *AppIcons::create(QQmlEngine *, QJSEngine *)
{
    return new AppIcons;
}

QString AppIcons::resolve(bool active)
{
    return AppIcon::resolveFamily(active, Responsive::platformIsTV());
}

QString AppIcons::glyph(int codePoint)
{
    // One QChar holds a single UTF-16 unit, so the code point must not exceed 0xFFFF.
    return QString(QChar(static_cast<char16_t>(codePoint)));
}

void AppIcons::registerLicense()
{
    QFile file(QStringLiteral(":/licenses/phosphor/LICENSE"));
    // If the resource cannot be opened, the package is still registered, with an empty text.
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    LicenseRegistry::instance().add(QString::fromLatin1(kLicensePackage), text);
}
