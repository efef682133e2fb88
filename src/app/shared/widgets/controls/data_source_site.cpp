/*
 * Hands a site's address to an opener, the desktop's own for openSite, and reports a refusal to
 * the user as well as to the caller.
 */
#include "shared/widgets/controls/data_source_site.h"

#include "core/l10n/app_texts.h"
#include "shared/widgets/app_snack_bar.h"

#include <QDesktopServices>

DataSourceSite *DataSourceSite::create(QQmlEngine *, QJSEngine *)
{
    // The QML engine takes ownership of the singleton returned here.
    return new DataSourceSite;
}

bool DataSourceSite::open(const QUrl &address, const Opener &opener)
{
    if (opener(address))
        return true;
    AppSnackBar::instance().error(AppTexts::instance().table().openSiteFailed(address.host()));
    return false;
}

bool DataSourceSite::openSite(const QString &address)
{
    return open(QUrl(address), [](const QUrl &url) { return QDesktopServices::openUrl(url); });
}
