#pragma once

// The index of the main layout's current destination, for the whole process: a new layout opens on the
// last destination, and any view may set it to switch destination.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class NavigationIndex final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)

public:
    enum Destination { home = 0, liveTv = 1, movies = 2, series = 3, search = 4, settings = 5, sportHub = 6 };
    Q_ENUM(Destination)
    static constexpr int kDestinationCount = 7;

    static NavigationIndex &instance();
    static NavigationIndex *create(class QQmlEngine *, class QJSEngine *);

    int currentIndex() const { return m_index; }
    void setCurrentIndex(int index);
    // QML cannot name the destinations: it reads enum keys that begin with a capital only.
    Q_INVOKABLE void openSettings() { setCurrentIndex(settings); }

signals:
    void currentIndexChanged();

private:
    NavigationIndex() = default;
    int m_index = 0;
};
