#pragma once

// Frames the main layout's page: every Back that no view below claimed is answered here (a step back
// towards Home, or the press-again-to-exit count where Back may quit). It takes no focus; it sees the
// keys its children leave. While it exists, the release of the Back key it acted on reaches nobody.
#include "core/input/double_back_exit.h"
#include "core/input/key_release_guard.h"

#include <QJSValue>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class DoubleBackExitScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool exitEnabled READ exitEnabled WRITE setExitEnabled NOTIFY exitEnabledChanged)
    Q_PROPERTY(int exitWindowMs READ exitWindowMs WRITE setExitWindowMs NOTIFY exitWindowMsChanged)
    Q_PROPERTY(QString message MEMBER m_message NOTIFY messageChanged)
    // A function answering whether it took a step back towards Home; undefined when the layout has no
    // such step. The step is taken whether or not Back may quit.
    Q_PROPERTY(QJSValue backToHome READ backToHome WRITE setBackToHome NOTIFY backToHomeChanged)
    // Offers Back to the focused view first: a function answering true when the view took it.
    Q_PROPERTY(QJSValue offerToFocusedView READ offerToFocusedView WRITE setOfferToFocusedView NOTIFY offerToFocusedViewChanged)

public:
    explicit DoubleBackExitScope(QQuickItem *parent = nullptr);
    explicit DoubleBackExitScope(Clock &clock, QQuickItem *parent = nullptr);
    ~DoubleBackExitScope() override;

    bool exitEnabled() const { return m_exit.exitEnabled(); }
    void setExitEnabled(bool enabled);
    int exitWindowMs() const { return m_exitWindowMs; }
    QJSValue backToHome() const { return m_backToHome; }
    void setBackToHome(const QJSValue &step);
    QJSValue offerToFocusedView() const { return m_offerToFocusedView; }
    void setOfferToFocusedView(const QJSValue &offer);
    void setExitWindowMs(int ms);

    // A platform Back (system back button, a navigator asked to go back) that the page refused.
    Q_INVOKABLE void platformBack();

signals:
    void exitEnabledChanged();
    void exitWindowMsChanged();
    void messageChanged();
    void backToHomeChanged();
    void offerToFocusedViewChanged();
    // Hide the current snack bar and show the information snack bar with `message`.
    void showExitMessage(const QString &message);
    void exitRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether Back keys are answered here at all.
    bool answersBack() const { return m_exit.exitEnabled() || m_backToHome.isCallable(); }
    void unclaimedBack();

    DoubleBackExit m_exit;
    KeyReleaseGuard m_takenBack{KeyReleaseGuard::Repeats::pass};
    int m_exitWindowMs = static_cast<int>(DoubleBackExit::kDefaultExitWindow.count());
    QString m_message;
    QJSValue m_backToHome;
    QJSValue m_offerToFocusedView;
};
