#pragma once

// The items of the desktop top navigation, in their order. The Sport item shows only while the
// catalogue's sport hub is switched on.
#include <QList>
#include <QString>
#include <QVariantList>

struct TopNavigationItem {
    QString labelKey;
    int destination = 0;
    int codePoint = 0;
    bool iconOnly = false;
    // The object name of the item's focus node; the Home item uses the home screen's own.
    QString focusName;
    // The Search item's selected glyph is the bold weight, not the fill weight.
    bool selectedIsBold = false;

    QVariantMap toVariant() const;
};

class TopNavigationItems {
public:
    static QList<TopNavigationItem> items(bool sportEnabled);
    static QVariantList asVariants(bool sportEnabled);
    // The object name of a destination's top-navigation item ("homeTab" for Home).
    static QString focusNameOf(int destination);
};
