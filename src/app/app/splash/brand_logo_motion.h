#pragma once

// The intro of the brand logo: a ball that falls or hops onto the wordmark with gravity-like bounces,
// squashing at each landing, then rests as part of the mark while the brand image fades in. Times are
// milliseconds from the start of the intro; positions are in the mark's design units (AppBrandLogo.qml):
// the hop lands on the tops of the o, the r's shoulder and the v's left arm, then on the i.
#include <QList>
#include <QObject>
#include <QPointF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

enum class BrandLogoIntro { none, hop, drop };

struct BrandBallPose {
    // At rest the ball is the dot of the wordmark's i.
    QPointF offset{720, -300};
    double scaleX = 1;
    double scaleY = 1;
    double opacity = 1;

    bool operator==(const BrandBallPose &) const = default;
};

class BrandLogoMotion {
public:
    enum class Curve { linear, falling, rising, easeOutCubic };
    struct Key {
        int atMs;
        double value;
        Curve curve;
    };
    struct Contact {
        int atMs;
        double scaleX;
        double scaleY;
    };

    int durationMs;
    int fadeStartMs;
    int fadeEndMs;
    QList<Key> xKeys;
    QList<Key> yKeys;
    QList<Contact> contacts;

    // None for `none`.
    static const BrandLogoMotion *of(BrandLogoIntro intro);

    BrandBallPose poseAt(double timeMs) const;
};

// The motion as QML reads it, for the logo's canvas.
class BrandLogoMotionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "none", "hop" or "drop".
    Q_PROPERTY(QString intro READ intro WRITE setIntro NOTIFY introChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY introChanged)
    Q_PROPERTY(int fadeStartMs READ fadeStartMs NOTIFY introChanged)
    Q_PROPERTY(int fadeEndMs READ fadeEndMs NOTIFY introChanged)

public:
    using QObject::QObject;

    QString intro() const { return m_intro; }
    void setIntro(const QString &intro);
    int durationMs() const;
    int fadeStartMs() const;
    int fadeEndMs() const;

    // {x, y, scaleX, scaleY, opacity}; the rest pose without a motion.
    Q_INVOKABLE QVariantMap poseAt(double timeMs) const;

signals:
    void introChanged();

private:
    const BrandLogoMotion *motion() const;
    QString m_intro = QStringLiteral("none");
};
