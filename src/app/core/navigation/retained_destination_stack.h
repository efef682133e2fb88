#pragma once

// The QML face of the retained destinations: the layout's destination loaders are active while their
// index is kept, and `firstBuilt` tells when a destination is built for the first time.
#include "core/navigation/retained_destinations.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class RetainedDestinationStack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY keptChanged)
    Q_PROPERTY(QList<int> kept READ kept NOTIFY keptChanged)

public:
    static constexpr int kDefaultLimit = 3;

    explicit RetainedDestinationStack(QObject *parent = nullptr);

    int currentIndex() const { return m_current.value_or(-1); }
    void setCurrentIndex(int index);
    int limit() const { return m_limit; }
    void setLimit(int limit);
    QList<int> kept() const { return m_destinations.retentionOrder(); }
    Q_INVOKABLE bool isKept(int index) const { return m_destinations.isKept(index); }

signals:
    void currentIndexChanged();
    void keptChanged();
    void firstBuilt(int index);

private:
    int m_limit = kDefaultLimit;
    RetainedDestinations m_destinations{kDefaultLimit};
    std::optional<int> m_current;
};
