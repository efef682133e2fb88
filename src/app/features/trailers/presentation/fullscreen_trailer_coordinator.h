#pragma once

// What the full-screen trailer page and its opener share: the preview's controller, the trailer key
// once known, and the outside fallback, started at most once, after the page has closed and its
// player is released. The page closes once: later closes and late fallbacks do nothing.
#include "features/trailers/presentation/trailer_outside_launcher.h"
#include "features/trailers/presentation/trailer_preview_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class FullscreenTrailerCoordinator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TrailerPreviewController *controller READ controller CONSTANT)
    Q_PROPERTY(bool closing READ closing NOTIFY closingChanged)

public:
    explicit FullscreenTrailerCoordinator(QObject *parent = nullptr);

    TrailerPreviewController *controller() { return &m_controller; }
    bool closing() const { return m_closing; }
    // Tests open outside addresses through their own opener.
    void setOpener(TrailerOutsideLauncher::Opener opener) { m_opener = std::move(opener); }

    Q_INVOKABLE void keyResolved(const QString &key);
    // The close button, Escape, or the page going away by other means.
    Q_INVOKABLE void close();
    // The trailer cannot play here: close, release the player, then open the key outside.
    Q_INVOKABLE void fallBack();
    // The page's closing transition has ended.
    Q_INVOKABLE void closed();

signals:
    void closingChanged();
    // The page is to close itself now.
    void closeRequested();
    // The page is gone, its player released and any outside launch done.
    void finished(bool launchedOutside, bool hadKey);

private:
    QCoro::Task<> finish();

    TrailerPreviewController m_controller;
    TrailerOutsideLauncher::Opener m_opener;
    QString m_key;
    bool m_closing = false;
    bool m_fallbackStarted = false;
    bool m_closed = false;
};
