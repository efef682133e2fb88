#pragma once

// Brings a focused settings row fully into view in the list that holds it, 12 pixels clear of the
// edge, and leaves a row that already shows where it is.
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

struct SettingsScrollWindow {
    double itemTop = 0;
    double itemBottom = 0;
    double viewportHeight = 0;
    double offset = 0;
    double maxOffset = 0;
};

class SettingsScroll final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kMargin = 12;
    static constexpr int kDurationMs = 180;

    static SettingsScroll *create(class QQmlEngine *, class QJSEngine *);

    // The offset to scroll to; none when the row shows whole or the move is under a pixel.
    static std::optional<double> targetOffset(const SettingsScrollWindow &window);
    // Only on desktop windows; false when no list holds the item or it needs no move.
    Q_INVOKABLE static bool reveal(QQuickItem *item);
    // The same at every window size, for a row the keys moved to.
    Q_INVOKABLE static bool bringIntoView(QQuickItem *item);

private:
    SettingsScroll() = default;
};
