#pragma once

// A guide source as the guide source screens and the reload code see it.
#include <QDateTime>
#include <QString>

struct EpgSource {
    qint64 id = 0;
    QString name;
    QString url;
    bool enabled = true;
    // How the source came to be; "manual" for one the user added by hand.
    QString originType;
    bool isAutoManaged = false;
    QString userAgent;
    QDateTime lastSync;
    // Why automatic reloads are blocked, if they are.
    QString automaticRetryBlockedReason;
};
