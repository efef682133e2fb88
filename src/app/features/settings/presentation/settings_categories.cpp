/*
 * Builds the list of settings categories and looks single ones up in it. settingsCategories() is
 * the source for the other lookups: categories() turns its entries into maps for QML, and
 * settingsCategoryFor() searches it after resolveId() has replaced the aliases. Nothing is cached,
 * so a call made after a language change returns the new texts.
 */
#include "features/settings/presentation/settings_categories.h"

#include "core/l10n/app_texts.h"
#include "shared/theme/app_icons.h"

namespace {

QVariantMap toMap(const SettingsCategoryDefinition &category)
{
    return {{QStringLiteral("id"), category.id},
            {QStringLiteral("title"), category.title},
            {QStringLiteral("subtitle"), category.subtitle},
            {QStringLiteral("icon"), category.icon}};
}

} // namespace

SettingsCategories *SettingsCategories::create(QQmlEngine *, QJSEngine *)
{
    // The QML engine takes ownership of the singleton returned here, so it has no parent and is
    // not deleted in this code.
    return new SettingsCategories;
}

QList<SettingsCategoryDefinition> SettingsCategories::settingsCategories(bool includeAccount)
{
    const AppLocalizations &l10n = AppTexts::instance().table();
    QList<SettingsCategoryDefinition> list{
        {QStringLiteral("sources"), l10n.settingsCategorySources(), l10n.settingsCategorySourcesSubtitle(), AppIcons::kFolderSimple},
        {QStringLiteral("player"), l10n.settingsCategoryPlayer(), l10n.settingsCategoryPlayerSubtitle(), AppIcons::kPlayCircle},
        {QStringLiteral("epg"), l10n.settingsCategoryEpg(), l10n.settingsCategoryEpgSubtitle(), AppIcons::kBroadcast},
        {QStringLiteral("interface"), l10n.settingsCategoryInterface(), l10n.settingsCategoryInterfaceSubtitle(), AppIcons::kEye},
        {QStringLiteral("downloads"), l10n.settingsCategoryDownloads(), l10n.settingsCategoryDownloadsSubtitle(),
         AppIcons::kDownloadSimple},
    };
    // Added between "downloads" and "system" so that "system" stays last: it is sixth without the
    // account and seventh with it.
    if (includeAccount)
        list.append({QStringLiteral("account"), l10n.settingsCategoryAccount(), l10n.settingsCategoryAccountSubtitle(),
                     AppIcons::kUserCircle});
    list.append({QStringLiteral("system"), l10n.settingsCategorySystem(), l10n.settingsCategorySystemSubtitle(), AppIcons::kInfo});
    return list;
}

QString SettingsCategories::resolveId(const QString &id)
{
    if (id == u"advanced" || id == u"about" || id == u"tmdb")
        return QStringLiteral("system");
    return id;
}

SettingsCategoryDefinition SettingsCategories::settingsCategoryFor(const QString &id)
{
    // Searches with the account category included, so "account" resolves even where the visible
    // list leaves it out. "tmdb" becomes "system" and is found; an id that matches nothing falls
    // through to "sources", the first entry.
    const QList<SettingsCategoryDefinition> list = settingsCategories(true);
    const QString resolved = resolveId(id);
    for (const SettingsCategoryDefinition &category : list)
        if (category.id == resolved)
            return category;
    return list.first();
}

QVariantList SettingsCategories::categories(bool includeAccount)
{
    QVariantList list;
    for (const SettingsCategoryDefinition &category : settingsCategories(includeAccount))
        list.append(toMap(category));
    return list;
}

QVariantMap SettingsCategories::categoryFor(const QString &id)
{
    return toMap(settingsCategoryFor(id));
}
