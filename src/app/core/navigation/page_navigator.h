#pragma once

// Pages that views deep in the layout (the home's bell and My space) ask the app's navigator to push:
// the app listens to these requests once, as it does for the player route.
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class PageNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static PageNavigator &instance();
    static PageNavigator *create(class QQmlEngine *, class QJSEngine *);

    // `initialSeason` below 0 lets the page choose its season.
    Q_INVOKABLE void openSeries(double seriesId, const QString &title, int initialSeason = -1) { emit seriesRequested(seriesId, title, initialSeason); }
    Q_INVOKABLE void openMovie(double movieId, const QString &title) { emit movieRequested(movieId, title); }
    // A page by its file name, given the navigator and `properties`.
    Q_INVOKABLE void openPage(const QString &page, const QVariantMap &properties = {}) { emit pageRequested(page, properties); }
    // The Sport Hub as a page of its own, with its back button.
    Q_INVOKABLE void openSportHubPage() { emit sportHubPageRequested(); }

signals:
    void seriesRequested(double seriesId, const QString &title, int initialSeason);
    void movieRequested(double movieId, const QString &title);
    void pageRequested(const QString &page, const QVariantMap &properties);
    void sportHubPageRequested();

private:
    PageNavigator() = default;
};
