import QtQuick
import Orvik

// "More actions" of a film's page: download, the source (with several versions) and the watched mark,
// one row each, the first focused when it opens. A row closes the sheet first and then says which
// action was chosen; Back, Escape, the close button or a tap outside close it, and the focus goes back
// to the button that opened it.
ModalBottomSheet {
    id: sheet
    objectName: "movieMoreActionsSheet"

    property var actions: []
    property bool watched: false
    signal actionChosen(string action)

    maxWidth: 520
    property string pendingAction: ""
    function choose(action) {
        pendingAction = action
        close()
    }
    onAboutToShow: pendingAction = ""
    onOpened: Qt.callLater(() => { if (rows.count > 0) rows.itemAt(0).forceActiveFocus() })
    onClosed: {
        const action = pendingAction
        pendingAction = ""
        // After the focus went back to the button, so that what the action opens returns there too.
        if (action.length > 0)
            Qt.callLater(() => sheet.actionChosen(action))
    }

    function glyphOf(action) {
        if (action === "download") return AppIcons.downloadSimple
        if (action === "source") return 0xE2E2
        return AppIcons.checkCircle
    }
    function labelOf(action) {
        if (action === "download") return AppTexts.l10n.downloadAction
        if (action === "source") return AppTexts.l10n.sourceRowSource
        return watched ? AppTexts.l10n.movieMarkUnwatched : AppTexts.l10n.markAsWatched
    }

    Column {
        width: sheet.innerWidth
        spacing: 10

        Item {
            x: 20
            width: parent.width - 40
            height: Math.max(heading.height, closeButton.height) + 4
            StyledText {
                id: heading
                objectName: "movieMoreActionsTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - closeButton.width - 12
                text: AppTexts.l10n.moreActions
                textStyle: AppTextStyles.sized(AppTextStyles.cardTitle, 16)
                elide: Text.ElideRight
            }
            FocusableScaleWidget {
                id: closeButton
                objectName: "movieMoreActionsClose"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 36
                height: 36
                borderRadius: 18
                tooltip: AppTexts.l10n.close
                onTapped: sheet.close()
                KeyNavigation.down: rows.count > 0 ? rows.itemAt(0) : null
                AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.close; size: 18; color: AppColors.textTertiary }
            }
        }

        Repeater {
            id: rows
            model: sheet.actions
            delegate: FocusableScaleWidget {
                id: row
                required property string modelData
                required property int index
                objectName: "movieMoreAction-" + modelData
                x: 16
                width: sheet.innerWidth - 32
                height: 50
                borderRadius: 12
                tooltip: label.text
                onTapped: sheet.choose(modelData)
                keyHandler: (event, pressed) => {
                    if (!pressed)
                        return false
                    if (event.key === Qt.Key_Up) {
                        (index > 0 ? rows.itemAt(index - 1) : closeButton).forceActiveFocus()
                        return true
                    }
                    if (event.key === Qt.Key_Down) {
                        if (index + 1 < rows.count)
                            rows.itemAt(index + 1).forceActiveFocus()
                        return true
                    }
                    return false
                }
                Rectangle {
                    width: row.width
                    height: row.height
                    radius: 12
                    color: AppColors.surface2
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.08)
                    Row {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        AppIconGlyph {
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: sheet.glyphOf(row.modelData)
                            // The watched mark is drawn filled while the film is watched.
                            active: row.modelData === "toggleWatched" && sheet.watched
                            size: 20
                            color: AppColors.textPrimary
                        }
                        StyledText {
                            id: label
                            anchors.verticalCenter: parent.verticalCenter
                            text: sheet.labelOf(row.modelData)
                            textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 600)
                            lineHeight: 1
                            color: AppColors.textPrimary
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 8 }
    }
}
