#pragma once

// Whether a series is marked watched, as the series page shows it: read from the history, flipped by
// the page's Watched button. A change is said; a failed write is said too, and the mark shown is the
// stored one either way.
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ProviderContainer;

class SeriesWatchedMark : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The series page's model owns it")
    Q_PROPERTY(bool watched READ watched NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    // The series as the history keys it: its row id as text, and what a new row shows.
    struct Item {
        QString itemId;
        QString name;
        QString imageUrl;
    };

    explicit SeriesWatchedMark(QObject *parent = nullptr) : QObject(parent) {}

    bool watched() const { return m_watched; }
    bool busy() const { return m_busy; }

    // Follows that series from now on (none: nothing is marked).
    void show(ProviderContainer *container, std::optional<Item> item);
    Q_INVOKABLE void toggle();

signals:
    void changed();
    void noticeRequested(const QString &kind, const QString &text);

private:
    QCoro::Task<> read(quint64 generation);
    QCoro::Task<> write();
    QString profile() const;

    ProviderContainer *m_container = nullptr;
    std::optional<Item> m_item;
    quint64 m_generation = 0;
    bool m_watched = false;
    bool m_busy = false;
};
