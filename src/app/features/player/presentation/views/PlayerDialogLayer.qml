import QtQuick
import Orvik

// The one dialog over the video that the screen's logic asked for: a themed dialog of choices (resume,
// mark as watched, tracks, quality, more actions), the programme details or the stream information,
// or the channel browser panel. Picking an entry answers it; Back or a tap outside dismisses it.
Item {
    id: dialogLayer

    property var host: null
    property var playerState: null
    property Item backdropSource: null
    readonly property string kind: host ? host.kind : ""
    readonly property bool browserOpen: kind === "channelBrowser"

    function answer(index) {
        dialog.answered = true
        dialogLayer.host.answer(index)
        dialog.close()
    }

    ThemedDialog {
        id: dialog
        objectName: "playerDialog"
        property bool answered: false
        title: dialogLayer.host ? dialogLayer.host.title : ""
        backdropSource: dialogLayer.backdropSource
        width: Math.min(dialogLayer.kind === "streamInfo" ? 560 : 480, dialogLayer.width - 32)

        onClosed: if (!answered && dialogLayer.host && dialogLayer.host.open && !dialogLayer.browserOpen) dialogLayer.host.dismiss()
        // The key that opened it may still be on its way: the entries take the focus once it is shown.
        onOpened: Qt.callLater(() => { if (entries.count > 0) entries.forceActiveFocus() })

        Column {
            width: parent.width
            spacing: 12

            StyledText {
                objectName: "playerDialogMessage"
                width: parent.width
                visible: text.length > 0
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                text: dialogLayer.host ? dialogLayer.host.message : ""
            }
            ListView {
                id: entries
                objectName: "playerDialogEntries"
                width: parent.width
                height: Math.min(contentHeight, 360)
                clip: true
                focus: true
                visible: count > 0
                model: dialogLayer.host ? dialogLayer.host.entries : []
                currentIndex: dialogLayer.host ? dialogLayer.host.focusedIndex : 0
                keyNavigationWraps: false
                delegate: FocusableDialogOption {
                    objectName: "playerDialogEntry" + index
                    width: entries.width
                    focus: ListView.isCurrentItem
                    onTapped: dialogLayer.answer(index)
                    Row {
                        spacing: 12
                        AppIconGlyph {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24
                            codePoint: modelData.current === true ? AppIcons.check
                                     : (modelData.icon !== undefined && modelData.icon > 0 ? modelData.icon
                                     : modelData.current === false ? AppIcons.circle : 0)
                            size: 20
                            color: modelData.current === true ? AppColors.accent : AppColors.textSecondary
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            StyledText {
                                textStyle: AppTextStyles.bodyLarge
                                color: modelData.current === true ? AppColors.accent : AppColors.textPrimary
                                font.bold: modelData.current === true
                                text: modelData.label
                            }
                            StyledText {
                                visible: text.length > 0
                                textStyle: AppTextStyles.caption
                                color: AppColors.textTertiary
                                text: modelData.secondary !== undefined ? modelData.secondary : ""
                            }
                        }
                    }
                }
            }
            Loader {
                width: parent.width
                active: dialogLayer.kind === "streamInfo" || dialogLayer.kind === "programme"
                sourceComponent: dialogLayer.kind === "streamInfo" ? streamInfo : programme
            }
        }
    }

    Connections {
        target: dialogLayer.host
        function onChanged() {
            if (dialogLayer.host.open && !dialogLayer.browserOpen && !dialog.visible) {
                dialog.answered = false
                dialog.open()
            } else if (!dialogLayer.host.open && dialog.visible) {
                dialog.answered = true
                dialog.close()
            }
        }
    }

    Loader {
        id: browserLoader
        anchors.fill: parent
        active: dialogLayer.browserOpen
        focus: active
        sourceComponent: LiveChannelBrowserPanel {
            browser: dialogLayer.host.payload.browser
            onClosed: (selected) => selected ? dialogLayer.host.answer(0) : dialogLayer.host.dismiss()
        }
        onLoaded: item.forceActiveFocus()
    }

    Component {
        id: streamInfo
        StreamInfoSheet { info: dialogLayer.host.payload }
    }
    Component {
        id: programme
        // The payload goes before the band when the dialog closes.
        LiveProgrammeBand { channelId: dialogLayer.host.payload.channelId ?? 0 }
    }
}
