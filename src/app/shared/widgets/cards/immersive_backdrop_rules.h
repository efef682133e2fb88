#pragma once

// How a detail page's backdrop is requested: at "original" size on screens from 1800 logical pixels
// wide, else at "w1280" (only TMDB addresses change), decoded wide enough to cover a 16:9 backdrop.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ImmersiveBackdropRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kOriginalFromWidth = 1800;
    static constexpr int kCrossFadeMs = 350;

    static ImmersiveBackdropRules *create(class QQmlEngine *, class QJSEngine *);

    Q_INVOKABLE static QString imageSize(double screenWidth);
    Q_INVOKABLE static QString requestUrl(const QString &address, double screenWidth);
    Q_INVOKABLE static int decodeWidth(double screenWidth, double screenHeight, double devicePixelRatio);

private:
    ImmersiveBackdropRules() = default;
};
