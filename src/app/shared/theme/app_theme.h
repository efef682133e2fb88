#pragma once

// The application-wide look rules that are not plain values: whether focus rings show (they do while the
// focus highlight mode is traditional: after keyboard, remote or mouse input, not after a touch), and
// the width of a control's focus ring.
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppTheme final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showsFocusRing READ showsFocusRing NOTIFY showsFocusRingChanged)
    Q_PROPERTY(double focusRingWidth MEMBER kFocusRingWidth CONSTANT)
    Q_PROPERTY(QColor themedFocusColor READ themedFocusColor CONSTANT)
    Q_PROPERTY(QColor visibleMenuFocusColor READ visibleMenuFocusColor CONSTANT)
    Q_PROPERTY(double cornerRadius MEMBER kCornerRadius CONSTANT)

public:
    static constexpr double kFocusRingWidth = 3;
    static constexpr double kCornerRadius = 8;

    enum class HighlightMode { traditional, touch };

    static AppTheme &instance();
    static AppTheme *create(class QQmlEngine *, class QJSEngine *);

    bool showsFocusRing() const { return m_mode == HighlightMode::traditional; }
    void setHighlightMode(HighlightMode mode);
    // Watches the application's input to follow the highlight mode; installed once.
    void watchInput();

    // The border width of a button: the ring while it is focused and rings show, else the base width.
    Q_INVOKABLE double focusRingSide(bool focused, double baseWidth = 0) const;

    static QColor themedFocusColor() { return QColor(255, 255, 255, 46); }
    static QColor visibleMenuFocusColor() { return QColor(255, 255, 255, 61); }

signals:
    void showsFocusRingChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppTheme() = default;

    HighlightMode m_mode = HighlightMode::traditional;
    bool m_watching = false;
};
