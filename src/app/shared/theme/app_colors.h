/*
 * Defines each colour once as a packed constant and offers it to C++ through static getters and to
 * QML through properties that read those getters. The object itself holds no state, so C++ code
 * needs no instance. A new colour takes three entries that must agree: the constant, the getter
 * and the property. withOpacity derives a faded colour from any of them without touching the
 * palette.
 */
#pragma once

// The one dark palette of the application, as the QML singleton AppColors. Values are fixed; the
// gradients are given by their end colours and stops.
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The properties are CONSTANT and have no change signal, so a QML binding would not follow a
// colour that changed while the application runs.
class AppColors final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor surface1 READ surface1 CONSTANT)
    Q_PROPERTY(QColor surface2 READ surface2 CONSTANT)
    Q_PROPERTY(QColor border READ border CONSTANT)
    Q_PROPERTY(QColor textPrimary READ textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary READ textSecondary CONSTANT)
    Q_PROPERTY(QColor textTertiary READ textTertiary CONSTANT)
    Q_PROPERTY(QColor actionPrimary READ actionPrimary CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accentDark READ accentDark CONSTANT)
    Q_PROPERTY(QColor accentSecondary READ accentSecondary CONSTANT)
    Q_PROPERTY(QColor glassWhiteLow READ glassWhiteLow CONSTANT)
    Q_PROPERTY(QColor glassBorder READ glassBorder CONSTANT)
    Q_PROPERTY(QColor focusBorder READ focusBorder CONSTANT)
    Q_PROPERTY(QColor focusGlow READ focusGlow CONSTANT)
    Q_PROPERTY(QColor destructive READ destructive CONSTANT)
    Q_PROPERTY(QColor onDestructive READ onDestructive CONSTANT)
    Q_PROPERTY(QColor destructiveText READ destructiveText CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor selectedNavBackground READ selectedNavBackground CONSTANT)
    Q_PROPERTY(QColor liveBadge READ liveBadge CONSTANT)

public:
    // The bytes are alpha, red, green, blue: 0xFF090A0C is fully opaque with red 9, green 10 and
    // blue 12.
    static constexpr QRgb kBackground = 0xFF090A0C;
    static constexpr QRgb kSurface1 = 0xFF111418;
    static constexpr QRgb kSurface2 = 0xFF181D22;
    // The RGB of kTextSecondary at alpha 0x2E, 46 of 255 or about 18 %, so the surface beneath
    // shows through.
    static constexpr QRgb kBorder = 0x2EAAB2BC;
    static constexpr QRgb kTextPrimary = 0xFFF4F1EA;
    static constexpr QRgb kTextSecondary = 0xFFAAB2BC;
    static constexpr QRgb kTextTertiary = 0xFF7A828D;
    // Equal to kAccentDark but a separate constant: changing one leaves the other as it is.
    static constexpr QRgb kActionPrimary = 0xFF31506D;
    static constexpr QRgb kAccent = 0xFF7EA6D8;
    static constexpr QRgb kAccentDark = 0xFF31506D;
    static constexpr QRgb kAccentSecondary = 0xFF58708A;
    // White at alpha 13 of 255, about 5 %.
    static constexpr QRgb kGlassWhiteLow = 0x0DFFFFFF;
    // White at alpha 36 of 255, about 14 %.
    static constexpr QRgb kGlassBorder = 0x24FFFFFF;
    static constexpr QRgb kFocusBorder = 0xFFFFFFFF;
    // Alpha is zero, so anything painted in this colour is invisible.
    static constexpr QRgb kFocusGlow = 0x00000000;
    static constexpr QRgb kDestructive = 0xFF86474B;
    static constexpr QRgb kOnDestructive = 0xFFFFF4EF;
    static constexpr QRgb kDestructiveText = 0xFFD0917E;
    static constexpr QRgb kError = 0xFFCF6679;
    // Background of a selected item of the top navigation and of selected chips.
    static constexpr QRgb kSelectedNavBackground = 0xFF162332;
    static constexpr QRgb kLiveBadge = 0xFFE50914;

    static AppColors *create(class QQmlEngine *, class QJSEngine *);

    // The getters use fromRgba because building a QColor straight from a QRgb ignores the alpha
    // byte, which would make the border and glass colours opaque.
    static QColor background() { return QColor::fromRgba(kBackground); }
    static QColor surface1() { return QColor::fromRgba(kSurface1); }
    static QColor surface2() { return QColor::fromRgba(kSurface2); }
    static QColor border() { return QColor::fromRgba(kBorder); }
    static QColor textPrimary() { return QColor::fromRgba(kTextPrimary); }
    static QColor textSecondary() { return QColor::fromRgba(kTextSecondary); }
    static QColor textTertiary() { return QColor::fromRgba(kTextTertiary); }
    static QColor actionPrimary() { return QColor::fromRgba(kActionPrimary); }
    static QColor accent() { return QColor::fromRgba(kAccent); }
    static QColor accentDark() { return QColor::fromRgba(kAccentDark); }
    static QColor accentSecondary() { return QColor::fromRgba(kAccentSecondary); }
    static QColor glassWhiteLow() { return QColor::fromRgba(kGlassWhiteLow); }
    static QColor glassBorder() { return QColor::fromRgba(kGlassBorder); }
    static QColor focusBorder() { return QColor::fromRgba(kFocusBorder); }
    static QColor focusGlow() { return QColor::fromRgba(kFocusGlow); }
    static QColor destructive() { return QColor::fromRgba(kDestructive); }
    static QColor onDestructive() { return QColor::fromRgba(kOnDestructive); }
    static QColor destructiveText() { return QColor::fromRgba(kDestructiveText); }
    static QColor error() { return QColor::fromRgba(kError); }
    static QColor selectedNavBackground() { return QColor::fromRgba(kSelectedNavBackground); }
    static QColor liveBadge() { return QColor::fromRgba(kLiveBadge); }

    // A colour at the given opacity ("white at 22 %").
    Q_INVOKABLE static QColor withOpacity(const QColor &color, qreal opacity);

private:
    // Private, so that QML cannot default-construct the type and obtains the singleton through
    // create.
    AppColors() = default;
};
