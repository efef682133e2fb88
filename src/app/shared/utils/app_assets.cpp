#include "shared/utils/app_assets.h"

#include <QDir>

namespace AppAssets {
namespace {

QString &bundleFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void setAssetFolder(const QString &assetFolder)
{
    QDir folder(assetFolder);
    folder.cdUp();
    bundleFolder() = folder.absolutePath();
}

QUrl url(const QString &bundlePath)
{
    if (bundleFolder().isEmpty())
        return {};
    return QUrl::fromLocalFile(QDir(bundleFolder()).filePath(bundlePath));
}

} // namespace AppAssets
