#pragma once

// The process-wide revision of the source rows: the source lists reload whenever it moves. It moves
// after every write of a source's content or load state, never on its own.
#include <QObject>

class PlaylistRowsRevision : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    static PlaylistRowsRevision &instance();

    int revision() const { return m_revision; }
    static void bump();

signals:
    void changed(int revision);

private:
    PlaylistRowsRevision() = default;
    int m_revision = 0;
};
