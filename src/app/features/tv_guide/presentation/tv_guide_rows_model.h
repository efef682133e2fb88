#pragma once

// The rows of the remote-control guide: one channel each with its programmes of the day. A row hands the
// view only the cells of the programmes that meet the built part of the day (the viewport with its
// overscan) plus the focused one, so that a day of thousands of programmes builds a few dozen items.
#include "core/models/channel.h"
#include "features/epg/domain/epg_guide_queries_types.h"
#include "features/tv_guide/domain/tv_guide_geometry.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <vector>

class TvGuideRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by TvGuideScreenModel")
    // The offsets of the hour lines behind the rows, over the built minutes only.
    Q_PROPERTY(QList<double> hourLines READ hourLines NOTIFY hourLinesChanged)

public:
    // The focused programme is the index of a cell ("index"), -1 outside the focused row. The group line
    // is the row's cleaned group in the all-channels view, empty for a row of several versions, which
    // shows their count instead. The gap is where the row's text box starts, -1 for none: across a row
    // without programmes, or after the last one while the guides reload.
    enum Role {
        ChannelIdRole = Qt::UserRole + 1,
        NameRole,
        AccessibleNameRole,
        LogoRole,
        GroupLineRole,
        VersionCountRole,
        CellsRole,
        FocusedRole,
        FocusedProgramRole,
        GapXRole,
        GapLoadingRole
    };

    struct Row {
        Channel channel;
        QList<EpgProgramSlice> slices;
        int versionCount = 1;

        bool operator==(const Row &) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // New rows in place of the shown ones, without a reset: a further page merged in (a shown row may
    // take another version or name, new rows follow), the pages reloaded, another day or group.
    void updateRows(std::vector<Row> rows);
    void setAxis(const TvGuideAxis &axis, const QDateTime &now);
    void setViewport(const TvGuideViewport &viewport);
    // Keeps the built minutes while they hold `viewport` (those of a scroll's whole way, where it ended),
    // else builds those of `viewport`.
    void coverViewport(const TvGuideViewport &viewport);
    void setFocus(int row, int programIndex);
    void setNow(const QDateTime &now);
    void setReminderKeys(QSet<QString> keys);
    void setReloading(bool reloading);
    void setCleanNames(bool clean);
    // True while no group filter is on.
    void setShowGroups(bool show);

    QList<double> hourLines() const { return m_viewport.hourLines(m_axis); }
    // Where the time axis scrolls to show the focused programme, or the focus time (its offset) in a row
    // without one; the current offset when it shows already.
    Q_INVOKABLE double focusScrollTarget(double scrollX, double viewportWidth, double focusTimeX) const;
    int size() const { return int(m_rows.size()); }
    const Row *row(int index) const;
    QList<EpgProgramSlice> slicesOf(int index) const;

signals:
    void hourLinesChanged();

private:
    QVariantList cellsOf(int index) const;
    // A programme's cell, made once until what it shows changes (the time, the reminders, the axis): the
    // rows read again at every step of the hours hand on the same maps, which their cells then compare
    // at no cost.
    const QVariantMap &cellOf(int rowIndex, int sliceIndex) const;
    // Drops the cells made, of every row.
    void forgetCells();
    // A programme's times, formatted once: the conversions to local time cost a look at the system's
    // time zone each.
    const QString &timeTextOf(int rowIndex, int sliceIndex) const;
    double gapOf(int index) const;
    bool focusedOutsideViewport() const;
    void cellsChanged(int first, int last);
    // A setting that changes one role of every row.
    void setRowsFlag(bool &flag, bool value, int role);

    std::vector<Row> m_rows;
    // What a row's cells are made of, kept by programme: their times, and the cells themselves, a null
    // map until made. Empty until a cell of the row is built.
    struct MadeCells {
        QStringList times;
        QList<QVariantMap> cells;
    };
    mutable std::vector<MadeCells> m_made;
    TvGuideAxis m_axis;
    TvGuideViewport m_viewport;
    // In UTC, as the programmes' times: a comparison with a local time would look up its offset each time.
    QDateTime m_now;
    QSet<QString> m_reminderKeys;
    int m_focusedRow = -1;
    int m_focusedProgram = -1;
    bool m_cleanNames = true;
    bool m_showGroups = true;
    bool m_reloading = false;
};
