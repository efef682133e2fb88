#pragma once

// The D-pad repeat gate for QML, on a clock of its own. One gate can serve several elements: a list
// whose rows take the focus one after the other keeps thinning a held arrow, where a gate per row
// would let the first repeat on each new row through.
#include "core/input/tv_dpad_repeat_gate.h"

#include <QElapsedTimer>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class KeyRepeatGate : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit KeyRepeatGate(QObject *parent = nullptr);

    // False for an arrow repeat that comes too soon after the last one let through on its axis.
    Q_INVOKABLE bool passes(int key, bool isAutoRepeat);
    Q_INVOKABLE void reset() { m_gate.reset(); }

private:
    TvDpadRepeatGate m_gate;
    QElapsedTimer m_clock;
};
