#pragma once

// The layout rules of the Sport Hub page: when it splits into a list and a details pane, how far its
// content stands from the window's sides, and how wide the cards of the phone's "now" strip and the
// split view's list are.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class SportHubLayout final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double gridMaximum READ gridMaximum CONSTANT)

public:
    static constexpr double kGridMaximum = 340;
    static constexpr double kPhoneColumnMaximum = 720;
    static constexpr double kLoneCardMaximum = 460;
    static constexpr double kNextCardPeek = 44;
    static constexpr double kListShare = 0.46;
    static constexpr double kListMaximum = 560;

    static SportHubLayout *create(class QQmlEngine *, class QJSEngine *);
    static double gridMaximum() { return kGridMaximum; }

    // Only the hub as its own page, on a native tablet held in landscape, in the phone layout.
    Q_INVOKABLE static bool split(bool phone, bool standalone, bool nativeTablet, bool landscape)
    {
        return phone && standalone && nativeTablet && landscape;
    }
    // The safe padding, or on a native tablet's phone layout a centred column at most 720 wide.
    Q_INVOKABLE static double inset(bool phone, bool split, bool nativeTablet, double safePadding, double width);
    // A lone card spans the content up to 460; several are at most 340 with the next one peeking.
    Q_INVOKABLE static double stripCardWidth(int cards, double width, double inset);
    Q_INVOKABLE static double splitListWidth(double width);

private:
    SportHubLayout() = default;
};
