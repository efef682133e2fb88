#pragma once

// A state holder of one plain value (a flag, a counter, an id) that views and other holders read and
// watch; it tells its listeners only when the value really changes.
#include <QObject>
#include <QVariant>

class ValueHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit ValueHolder(QVariant initial = {}, QObject *parent = nullptr)
        : QObject(parent)
        , m_value(std::move(initial))
    {
    }

    const QVariant &value() const { return m_value; }
    void setValue(const QVariant &value)
    {
        if (value.metaType() == m_value.metaType() && value == m_value)
            return;
        m_value = value;
        emit valueChanged();
    }

signals:
    void valueChanged();

private:
    QVariant m_value;
};
