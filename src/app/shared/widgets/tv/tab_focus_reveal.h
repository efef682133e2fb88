#pragma once

// Tab and Backtab walk the focus chain past the edge of a scrolled page as well: the vertical list
// around the item they focus then scrolls just far enough to show it.
#include <QObject>

class TabFocusReveal final : public QObject {
public:
    static TabFocusReveal &instance();
    void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TabFocusReveal() = default;
    bool m_installed = false;
};
