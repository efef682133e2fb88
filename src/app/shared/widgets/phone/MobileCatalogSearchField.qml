import QtQuick
import Orvik

// The search field of a phone catalogue's header: a search glyph, the text, and, while there is text,
// a clear glyph that runs `cleared()`. Every edit gives `edited(text)`; Enter gives `submitted(text)`.
// Inside the themed scope it is a solid dark field with smaller corners.
FocusScope {
    id: field

    property alias text: input.text
    property string hint: ""
    readonly property bool themed: DeriroDedavorScope.active
    readonly property bool hasText: input.text.length > 0
    signal edited(string text)
    signal submitted(string text)
    signal cleared()

    implicitWidth: 320
    implicitHeight: 44
    activeFocusOnTab: true

    Rectangle {
        anchors.fill: parent
        radius: field.themed ? 8 : 14
        color: field.themed ? AppColors.surface2 : Qt.rgba(1, 1, 1, 0.08)
        border.width: input.activeFocus ? 1.4 : 1
        border.color: input.activeFocus ? (field.themed ? "white" : Qt.rgba(1, 1, 1, 0.55)) : Qt.rgba(1, 1, 1, 0.1)
    }
    AppIconGlyph {
        id: searchGlyph
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        codePoint: AppIcons.magnifyingGlass
        size: 18
        color: AppColors.textSecondary
    }
    TextInput {
        id: input
        objectName: "catalogSearchInput"
        maximumLength: TextFieldLimits.Line
        x: searchGlyph.x + searchGlyph.width + 10
        width: (clear.visible ? clear.x : field.width - 12) - x
        anchors.verticalCenter: parent.verticalCenter
        focus: true
        clip: true
        color: AppColors.textPrimary
        selectionColor: AppColors.withOpacity(AppColors.accent, 0.45)
        font: AppTextStyles.tuned(AppTextStyles.label, 14, 500).font
        inputMethodHints: Qt.ImhNoPredictiveText
        onTextEdited: field.edited(text)
        onAccepted: field.submitted(text)
        StyledText {
            visible: input.text.length === 0
            width: parent.width
            text: field.hint
            textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 500)
            color: field.themed ? AppColors.textTertiary : AppColors.withOpacity(AppColors.textSecondary, 0.72)
            maximumLineCount: 1
        }
    }
    // At least a 40 × 40 target around the 18-pixel glyph.
    Item {
        id: clear
        objectName: "catalogSearchClear"
        visible: field.hasText
        x: field.width - width - 2
        width: 40
        height: 40
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.Button
        Accessible.name: AppTexts.l10n.searchClearLabel
        AppIconGlyph {
            anchors.centerIn: parent
            codePoint: AppIcons.close
            size: 18
            color: AppColors.textSecondary
        }
        TapHandler { onTapped: field.cleared() }
    }
}
