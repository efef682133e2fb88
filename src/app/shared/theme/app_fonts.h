#pragma once

// Loads the fonts that ship in the assets (Inter and the three icon weights) into the application, so
// the views never depend on what the system has installed, and makes Inter the default font.
#include <QString>
#include <QStringList>

class AppFonts {
public:
    // Safe to call again; returns the families that were loaded.
    static QStringList install(const QString &assetFolder);
};
