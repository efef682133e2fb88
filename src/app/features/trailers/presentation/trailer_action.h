#pragma once

// What a page's Trailer action does. On the desktop layout with TMDB on, the trailer plays full screen
// inside the application. Otherwise the page opens the key outside: a series' own key, or the film's
// from movieTrailerKeyProvider, which has none while TMDB is off, so the film's trailer is unavailable.
#include "features/trailers/presentation/trailer_outside_launcher.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class PreferencesStore;
class TrailerKeyResolver;

class TrailerAction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using MovieKeyLookup = std::function<QCoro::Task<std::optional<QString>>(qint64 movieId)>;

    explicit TrailerAction(QObject *parent = nullptr);

    // Tests give their own; by default the locator's key resolver and preferences, the application's
    // film keys, and the browser.
    void setKeyResolver(TrailerKeyResolver *keys) { m_keys = keys; }
    void setMovieKeyLookup(MovieKeyLookup lookup) { m_movieKeys = std::move(lookup); }
    void setPreferences(PreferencesStore *preferences) { m_preferences = preferences; }
    void setOpener(TrailerOutsideLauncher::Opener opener) { m_opener = std::move(opener); }

    bool busy() const { return m_busy; }
    Q_INVOKABLE bool playsInside(bool desktopLayout) const;
    // `target` as the full-screen trailer takes it. A second call while one looks its key up does nothing.
    Q_INVOKABLE void openOutside(const QVariantMap &target);

signals:
    void busyChanged();
    void openedOutside();
    // No key, a refused one, or a failed lookup or launch.
    void unavailable();

private:
    QCoro::Task<> lookUpAndOpen(QVariantMap target);
    bool tmdbSwitchedOn() const;

    TrailerKeyResolver *m_keys = nullptr;
    MovieKeyLookup m_movieKeys;
    PreferencesStore *m_preferences = nullptr;
    TrailerOutsideLauncher::Opener m_opener;
    bool m_busy = false;
};
