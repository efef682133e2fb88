#pragma once

// The processor time of this process's threads (Linux scheduler statistics), told apart as the GUI
// thread's and the drawing threads' (the scene graph's render thread and the software rasteriser's):
// where no instruction counters are given, a cost that the load of the machine moves far less than
// frame times do. Threads started after `start` count from nothing.
#include <QHash>
#include <QString>

class ThreadCpuTime {
public:
    void start();
    double guiMs() const;
    double drawingMs() const;

private:
    struct Thread {
        QString name;
        double ms = 0;
    };
    static QHash<int, Thread> threads();
    double msSinceStart(bool drawing) const;

    QHash<int, Thread> m_start;
};
