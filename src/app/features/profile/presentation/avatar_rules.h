#pragma once

// How an avatar is drawn and laid out, as the QML singleton AvatarRules: the preset's picture, glyph
// and colour, the letter avatar of a profile without preset, the decode width of pictures and the
// picker grid's geometry.
#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AvatarRules final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double gridSpacing READ gridSpacing CONSTANT)

public:
    static constexpr double kReferenceSide = 120;
    static constexpr double kReferenceRadius = 16;
    static constexpr int kMaxDecodeWidth = 512;
    static constexpr double kWideGridWidth = 600;
    static constexpr int kWideGridColumns = 6;
    static constexpr int kNarrowGridColumns = 3;
    static constexpr double kGridSpacing = 24;

    static AvatarRules *create(class QQmlEngine *, class QJSEngine *);

    static double gridSpacing() { return kGridSpacing; }

    Q_INVOKABLE static bool hasPreset(const QString &avatarId);
    Q_INVOKABLE static QColor presetColor(const QString &avatarId);
    // The preset's picture among the installed assets; empty when the id names no preset or the file
    // is missing.
    Q_INVOKABLE static QUrl presetImage(const QString &avatarId);
    // The preset's fallback glyph as text of the bold icon font.
    Q_INVOKABLE static QString presetGlyph(const QString &avatarId);
    // Dark glyphs on light colours (relative luminance above 0.5), else white at 90 %.
    Q_INVOKABLE static QColor glyphColor(const QColor &background);
    Q_INVOKABLE static QString presetLabel(const QString &avatarId);
    // The picker tab of the preset; 0 for an id that names no preset.
    Q_INVOKABLE static int categoryIndex(const QString &avatarId);

    // The letter avatar: the name's first UTF-16 unit upper-cased ("?" for no name) on a colour chosen
    // by the sum of the name's code units.
    Q_INVOKABLE static QString letterFor(const QString &name);
    Q_INVOKABLE static QColor colorForName(const QString &name);

    Q_INVOKABLE static double cornerRadius(double side) { return kReferenceRadius * side / kReferenceSide; }
    // ceil(devicePixelRatio × side), kept within 1 to 512.
    Q_INVOKABLE static int decodeWidth(double devicePixelRatio, double side);
    Q_INVOKABLE static int gridColumns(double availableWidth);
    Q_INVOKABLE static double tileSide(double availableWidth);

    static double relativeLuminance(const QColor &color);

private:
    AvatarRules() = default;
};
