#pragma once

// The rows of a channel's replay list: a header per day (newest first; the two newest open) and, under
// each open day, its programmes. Activating a header folds or opens its day.
#include "features/tv/presentation/replay/replay_program_rules.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ReplayProgramsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // Maps of `title`, `start`, `end` and, when the listing gives it, `hasArchive`; newest first.
    Q_PROPERTY(QVariantList programmes READ programmeMaps WRITE setProgrammeMaps NOTIFY changed)
    // The channel's catch-up days; 0 when it declares none.
    Q_PROPERTY(int catchupDays READ catchupDays WRITE setCatchupDays NOTIFY changed)
    Q_PROPERTY(int dayCount READ dayCount NOTIFY changed)

public:
    enum Role { KindRole = Qt::UserRole + 1, TextRole, TimesRole, ExpandedRole, UnconfirmedRole };

    explicit ReplayProgramsModel(QObject *parent = nullptr);

    void setContent(const Channel &channel, const QList<Program> &programmes);
    const QVariantList &programmeMaps() const { return m_programmeMaps; }
    void setProgrammeMaps(const QVariantList &programmes);
    int catchupDays() const { return static_cast<int>(m_channel.catchupDays.value_or(0)); }
    void setCatchupDays(int days);
    int dayCount() const { return static_cast<int>(m_days.size()); }
    // The programme of a row; none for a header.
    std::optional<Program> programmeAt(int row) const;

    Q_INVOKABLE void toggleDay(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void changed();

private:
    struct Row {
        int day = 0;
        int programme = -1;
    };
    void regroup();
    void layoutRows();

    QVariantList m_programmeMaps;
    Channel m_channel;
    QList<Program> m_programmes;
    QList<replay_program_rules::Day> m_days;
    QSet<QDate> m_collapsed;
    QList<Row> m_rows;
};
