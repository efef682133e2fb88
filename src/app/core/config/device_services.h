/*
 * Gives fixed answers about the device: the Android description keeps its "unknown" defaults, the
 * TV test is false, and initialize() only sets the flag that isInitialized() reads back.
 */
#pragma once

// Device facts. This platform has no TV mode and no Android device description.
#include <QString>
#include <QStringList>

struct AndroidDeviceInfo {
    QString manufacturer = QStringLiteral("unknown");
    QString brand = QStringLiteral("unknown");
    QString model = QStringLiteral("unknown");
    int sdkLevel = -1;

    // Joins the known parts in the order of the list: manufacturer "A" and model "B" with an
    // unknown brand give "A B".
    QString combinedModel() const
    {
        QStringList known;
        for (const QString &part : {manufacturer, brand, model})
            if (part != QLatin1String("unknown") && !part.isEmpty())
                known.append(part);
        return known.isEmpty() ? QStringLiteral("unknown") : known.join(' ');
    }
};

class DeviceInfoService {
public:
    static AndroidDeviceInfo getAndroidDeviceInfo() { return {}; }
};

class TvDetectionService {
public:
    static void initialize() { initialized() = true; }
    static bool isInitialized() { return initialized(); }
    static bool isAndroidTv() { return false; }

private:
    static bool &initialized()
    {
        static bool value = false;
        return value;
    }
};
