#pragma once

// Text styles by role. Every style comes from one base rule (size, colour, line height, letter spacing,
// weight) in the Inter family. QML reads `AppTextStyles.h1.font`, `.color` and `.lineHeight`.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

inline constexpr const char *kTextFontFamily = "Inter";

class TextStyle {
    Q_GADGET
    Q_PROPERTY(QFont font MEMBER font CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    // A multiple of the size.
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight CONSTANT)

public:
    QFont font;
    QColor color;
    qreal lineHeight = 1.4;

    int pixelSize() const { return font.pixelSize(); }
    int weight() const { return font.weight(); }
    std::optional<qreal> letterSpacing() const;
    TextStyle withColor(const QColor &newColor) const;
    bool operator==(const TextStyle &other) const = default;
};

class AppTextStyles final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle heroTitle READ heroTitle CONSTANT)
    Q_PROPERTY(TextStyle pageTitle READ pageTitle CONSTANT)
    Q_PROPERTY(TextStyle h1 READ h1 CONSTANT)
    Q_PROPERTY(TextStyle sectionTitle READ sectionTitle CONSTANT)
    Q_PROPERTY(TextStyle h2 READ h2 CONSTANT)
    Q_PROPERTY(TextStyle h3 READ h3 CONSTANT)
    Q_PROPERTY(TextStyle cardTitle READ cardTitle CONSTANT)
    Q_PROPERTY(TextStyle buttonLarge READ buttonLarge CONSTANT)
    Q_PROPERTY(TextStyle button READ button CONSTANT)
    Q_PROPERTY(TextStyle buttonSmall READ buttonSmall CONSTANT)
    Q_PROPERTY(TextStyle label READ label CONSTANT)
    Q_PROPERTY(TextStyle labelSecondary READ labelSecondary CONSTANT)
    Q_PROPERTY(TextStyle bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(TextStyle bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(TextStyle smallInfo READ smallInfo CONSTANT)
    Q_PROPERTY(TextStyle bodySmall READ bodySmall CONSTANT)
    Q_PROPERTY(TextStyle caption READ caption CONSTANT)

public:
    static AppTextStyles *create(class QQmlEngine *, class QJSEngine *);

    // The base rule: regular weight, line height 1.4, textPrimary and no letter spacing unless given.
    static TextStyle base(qreal size, std::optional<QColor> color = std::nullopt, qreal height = 1.4,
                          std::optional<qreal> letterSpacing = std::nullopt, int weight = 400);

    static TextStyle heroTitle();
    static TextStyle pageTitle();
    static TextStyle h1();
    static TextStyle sectionTitle();
    static TextStyle h2();
    static TextStyle h3();
    static TextStyle cardTitle();
    static TextStyle buttonLarge();
    static TextStyle button();
    static TextStyle buttonSmall();
    static TextStyle label();
    static TextStyle labelSecondary();
    static TextStyle bodyLarge();
    static TextStyle bodyMedium();
    static TextStyle smallInfo();
    static TextStyle bodySmall();
    static TextStyle caption();

    // Any size in the role's look; views that scale a role for their form use it.
    Q_INVOKABLE static TextStyle sized(const TextStyle &style, qreal size);
    // The role at another size and weight (100..900), with a letter spacing in pixels; a weight of 0
    // keeps the role's weight.
    Q_INVOKABLE static TextStyle tuned(const TextStyle &style, qreal size, int weight, qreal letterSpacing = 0);

private:
    AppTextStyles() = default;
};

// The text styles of the themed scope (dialogs, sheets, catalogue panels): the same roles in Inter, each
// with an explicit colour.
class DeriroDedavorText final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(TextStyle bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(TextStyle caption READ caption CONSTANT)
    Q_PROPERTY(TextStyle label READ label CONSTANT)
    Q_PROPERTY(TextStyle h1 READ h1 CONSTANT)
    Q_PROPERTY(TextStyle h2 READ h2 CONSTANT)
    Q_PROPERTY(TextStyle sectionTitle READ sectionTitle CONSTANT)
    Q_PROPERTY(TextStyle cardTitle READ cardTitle CONSTANT)
    Q_PROPERTY(TextStyle bodySmall READ bodySmall CONSTANT)
    Q_PROPERTY(TextStyle smallInfo READ smallInfo CONSTANT)

public:
    static DeriroDedavorText *create(class QQmlEngine *, class QJSEngine *);

    static TextStyle bodyMedium();
    static TextStyle caption();
    static TextStyle label();
    static TextStyle h1();
    static TextStyle h2();
    static TextStyle sectionTitle();
    static TextStyle cardTitle();
    static TextStyle bodySmall();
    static TextStyle smallInfo();

private:
    DeriroDedavorText() = default;
};
