#pragma once

// The rules of the phone detail pages: when the hero leans left (a native tablet in landscape), the
// names a stored JSON array holds, and the text scale of an action's label so that its widest word fits.
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class PhoneDetailRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double leftMaxWidth READ leftMaxWidth CONSTANT)
    Q_PROPERTY(double centredMaxWidth READ centredMaxWidth CONSTANT)

public:
    static constexpr double kLeftMaxWidth = 520;
    static constexpr double kCentredMaxWidth = 440;

    static double leftMaxWidth() { return kLeftMaxWidth; }
    static double centredMaxWidth() { return kCentredMaxWidth; }

    static PhoneDetailRules *create(class QQmlEngine *, class QJSEngine *);

    Q_INVOKABLE static bool leansLeft(bool isNativeTablet, bool isLandscape) { return isNativeTablet && isLandscape; }
    // Every element as trimmed text, blanks dropped; empty for no text, blank text, bad JSON or no array.
    Q_INVOKABLE static QStringList namesFromJsonList(const QString &json);
    // The pieces a label may break into: after each whitespace or hyphen, trailing whitespace removed.
    Q_INVOKABLE static QStringList labelPieces(const QString &label);
    // The text factor of a label: the user's `ambientFactor` when the widest piece (measured at 1.0)
    // fits, else just enough to fit it but never below 1.0; the ambient factor when unbounded.
    Q_INVOKABLE static double labelScale(double availableWidth, double widestPieceWidth, double ambientFactor);

private:
    PhoneDetailRules() = default;
};
