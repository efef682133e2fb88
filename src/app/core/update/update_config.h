#pragma once

// The two addresses of the in-app update: the release manifest and the product web site.
#include <QUrl>

class UpdateConfig {
public:
    // The built-in manifest address; the web site's "/releases/app_versions.json" when it is empty or
    // does not parse.
    static QUrl manifestUri();
    static QUrl fallbackUri();
};
