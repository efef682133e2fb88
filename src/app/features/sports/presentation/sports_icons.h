#pragma once

// The icon of each sport, the same on every chip, card, row, section title and sheet of the hub.
#include "features/sports/domain/sports_schedule.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class SportsIcons final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static int of(std::optional<SportKind> sport);
    // By the sport's wire name; football's for none or an unknown one.
    Q_INVOKABLE static int ofWire(const QString &sport);
};
