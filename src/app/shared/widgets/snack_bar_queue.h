#pragma once

// The snack bars of one host: one on screen, the others queued behind it. A new bar first clears the
// ones shown and queued unless it asks to wait its turn. A bar hides after the duration its caller gives
// (at least 4 s on a TV); without one it stays long enough to be read, 4 s, and an error stays until it
// is read: once it has shown that long, the user's next key, click or touch puts it away. A bar with an
// action stays until it is used or dismissed. A bar that hides keeps its content while it fades out.
#include <QColor>
#include <QObject>
#include <QQueue>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Clock;
class ClockTimer;

namespace snack_bar_rules {

// How long a bar whose caller gives no duration stays at least.
constexpr int kReadingMs = 4000;

struct Variant {
    QColor color;
    int glyph = 0;
    bool filledGlyph = false;
    // Without a duration of its own, it stays until read (errors), else `kReadingMs`.
    bool untilRead = false;
};
// "error", "warning", "info" or "success"; anything else is treated as "info".
Variant variant(const QString &kind);
int shownDurationMs(int durationMs, bool tv);
// At most 560 wide and centred, never closer than 15 to an edge.
double sideMargin(double screenWidth);

} // namespace snack_bar_rules

class SnackBarQueue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool tv READ tv WRITE setTv NOTIFY tvChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(QString message READ message NOTIFY currentChanged)
    Q_PROPERTY(QString semanticsLabel READ semanticsLabel NOTIFY currentChanged)
    Q_PROPERTY(QColor color READ color NOTIFY currentChanged)
    Q_PROPERTY(int glyph READ glyph NOTIFY currentChanged)
    Q_PROPERTY(bool filledGlyph READ filledGlyph NOTIFY currentChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY currentChanged)
    Q_PROPERTY(int queued READ queued NOTIFY currentChanged)

public:
    explicit SnackBarQueue(QObject *parent = nullptr);
    SnackBarQueue(Clock &clock, QObject *parent = nullptr);
    ~SnackBarQueue() override;

    bool tv() const { return m_tv; }
    void setTv(bool tv);
    bool showing() const { return m_current != nullptr; }
    QString message() const;
    QString semanticsLabel() const;
    QColor color() const;
    int glyph() const;
    bool filledGlyph() const;
    QString actionLabel() const;
    int queued() const { return static_cast<int>(m_queue.size()); }

    // A duration of 0 or less takes the variant's own rule.
    Q_INVOKABLE void show(const QString &kind, const QString &message, int durationMs = 0,
                          const QString &semanticsLabel = {});
    // A bar of the caller's colour and glyph; with `actionLabel` it stays until used or dismissed.
    Q_INVOKABLE void custom(const QColor &color, int glyph, const QString &message, const QString &actionLabel = {},
                            bool clearPrevious = true);
    // A bar of a kind's colour and glyph with an action, shown for `durationMs` unless it is used first.
    Q_INVOKABLE void withAction(const QString &kind, const QString &message, const QString &actionLabel, int durationMs,
                                bool clearPrevious = true);
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void clear();
    // Runs the bar's action: `actionTriggered` and the bar goes.
    Q_INVOKABLE void triggerAction();
    Q_INVOKABLE static double sideMargin(double screenWidth) { return snack_bar_rules::sideMargin(screenWidth); }

signals:
    void tvChanged();
    void currentChanged();
    void actionTriggered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Bar {
        QString message;
        QString semanticsLabel;
        QColor color;
        int glyph = 0;
        bool filledGlyph = false;
        // 0: until read.
        int durationMs = 0;
        QString actionLabel;
        // A bar with an action stays until it is used, unless it was given a time of its own.
        bool waitsForAction = false;
    };
    void enqueue(Bar bar, bool clearPrevious);
    void showNext();
    // The bar on screen has been read once the user acts.
    void awaitReading();

    Clock &m_clock;
    bool m_tv = false;
    std::unique_ptr<Bar> m_current;
    // What the host draws: the bar on screen, else the last one while it fades out.
    Bar m_shown;
    QQueue<Bar> m_queue;
    std::unique_ptr<ClockTimer> m_hideTimer;
    bool m_awaitsReading = false;
};
