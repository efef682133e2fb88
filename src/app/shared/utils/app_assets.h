#pragma once

// Where the bundle's assets are: paths such as "assets/onboarding/tv_home.png" are relative to the
// folder that holds the assets folder (the data folder beside the program).
#include <QString>
#include <QUrl>

namespace AppAssets {

// `assetFolder` is the "assets" folder itself, as the host hands it over.
void setAssetFolder(const QString &assetFolder);
// A file URL for a bundle path; empty before the folder is known.
QUrl url(const QString &bundlePath);

} // namespace AppAssets
