import QtQuick

// Tells the splash that the screen under its curtain is ready: while covered, it runs `isReady` every
// 100 ms and reports after three true answers in a row; a false answer starts the count again.
Item {
    id: probe

    property bool covered: false
    property var isReady: () => true
    property int interval: 100
    property int requiredHits: 3
    property int hits: 0

    signal ready()

    visible: false

    Timer {
        interval: probe.interval
        repeat: true
        running: probe.covered
        onRunningChanged: if (running) probe.hits = 0
        onTriggered: {
            if (!probe.isReady()) {
                probe.hits = 0
                return
            }
            probe.hits += 1
            if (probe.hits >= probe.requiredHits) {
                stop()
                probe.ready()
            }
        }
    }
}
