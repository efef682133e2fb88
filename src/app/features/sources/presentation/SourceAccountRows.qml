import QtQuick
import Orvik

// The account rows of a source: for an Xtream portal its status, expiry and simultaneous screens; for
// any other source its kind. Then the time of the last sync.
Column {
    id: rows

    property var source: ({})
    property string screensLabel: AppTexts.l10n.sourceSimultaneousScreens
    property bool compact: false
    readonly property bool loading: source.accountLoading === true

    spacing: compact ? 6 : 8
    SourceInfoRow {
        visible: rows.source.isXtream === true
        width: rows.width
        compact: rows.compact
        label: AppTexts.l10n.sourceAccountStatus
        value: rows.loading ? AppTexts.l10n.sourceInfoLoading : (rows.source.accountStatus || "")
        valueColor: rows.loading ? "#AAB2BC" : (rows.source.accountStatusColor || "#AAB2BC")
        pill: !rows.loading
    }
    SourceInfoRow {
        visible: rows.source.isXtream === true
        width: rows.width
        compact: rows.compact
        label: AppTexts.l10n.sourceExpirationDate
        value: rows.loading ? AppTexts.l10n.sourceInfoLoading : (rows.source.expiry || "")
        valueColor: rows.loading ? "#AAB2BC" : (rows.source.expiryColor || "#AAB2BC")
    }
    SourceInfoRow {
        visible: rows.source.isXtream === true
        width: rows.width
        compact: rows.compact
        label: rows.screensLabel
        value: rows.loading ? AppTexts.l10n.sourceInfoLoading : (rows.source.screens || "")
    }
    SourceInfoRow {
        visible: rows.source.isXtream !== true
        width: rows.width
        compact: rows.compact
        label: AppTexts.l10n.sourceRowSource
        value: AppTexts.l10n.sourceM3uPlaylist
    }
    SourceInfoRow {
        visible: (rows.source.lastSync || "").length > 0
        width: rows.width
        compact: rows.compact
        label: AppTexts.l10n.sourceLastSync
        value: rows.source.lastSync || ""
        valueColor: "#AAB2BC"
    }
}
