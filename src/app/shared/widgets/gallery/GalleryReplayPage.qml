import QtQuick
import Orvik

// The replay list of a catch-up channel: its rows on their own (a day open and folded, a programme
// with and without the availability note), the dialog over five days of programmes, and a channel's
// list opened through its controller (a dialog on a wide window, a bottom sheet on a narrow one),
// whose chosen programme opens the player route.
GalleryPage {
    id: page

    property string lastChosen: "none yet"
    function at(daysAgo, hour, minute) {
        const d = new Date()
        d.setHours(hour, minute, 0, 0)
        d.setDate(d.getDate() - daysAgo)
        return d
    }
    function sampleProgrammes() {
        const list = []
        const titles = ["Journal de 20 h", "Météo", "Le Grand Documentaire", "Série : Nordlys", "Magazine du soir"]
        for (let day = 0; day < 5; ++day) {
            for (let i = 0; i < 3; ++i) {
                const start = at(day, 21 - 3 * i, 5)
                list.push({ title: titles[(day + i) % titles.length], start: start,
                            end: new Date(start.getTime() + 85 * 60000) })
            }
        }
        list.push({ title: "Archive confirmée", start: at(1, 6, 0), end: at(1, 7, 0), hasArchive: true })
        return list
    }

    GallerySection {
        title: "Rows: a day open and folded; a programme, and one whose archive is not confirmed"
        Column {
            width: 560
            ReplayDayHeader { width: parent.width; text: "Aujourd'hui (12)"; expanded: true }
            ReplayDayHeader { width: parent.width; text: "lun. 15 janv. (4)"; expanded: false }
            ReplayProgramRow { width: parent.width; title: "Journal de 20 h"; times: "20:00 - 20:45" }
            ReplayProgramRow { width: parent.width; title: "Le Grand Documentaire"; times: "23:30 - 00:45"; unconfirmed: true }
        }
    }
    GallerySection {
        title: "The dialog (opened by the test); last choice: " + page.lastChosen
        ThemedButton {
            objectName: "openReplays"
            text: "Replays de la chaîne"
            focus: true
            onClicked: dialog.open()
        }
    }

    GallerySection {
        title: "A channel's replays, read and opened by the replay controller (the test gives its answers)"
        ThemedButton {
            objectName: "openChannelReplays"
            text: "Replays de Nordlys TV"
            onClicked: replayHost.showChannel(7)
        }
    }

    ReplayProgramsHost {
        id: replayHost
        objectName: "replayHost"
        backdropSource: page
    }
    ReplayProgramsModel {
        id: programmes
        programmes: page.sampleProgrammes()
    }
    ReplayProgramsDialog {
        id: dialog
        channelName: "Nordlys TV"
        backdropSource: page
        model: programmes
        onProgrammeChosen: (row) => page.lastChosen = String(row)
    }
}
