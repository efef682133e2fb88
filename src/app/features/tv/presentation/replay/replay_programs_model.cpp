/*
 * Flattens programmes grouped by day into the rows of a foldable list. The setters replace part of
 * the input and call regroup, which derives the days, the folded dates and then the rows. A row is
 * only a pair of indexes into m_days, with programme -1 for a header, so rows must be laid out
 * again whenever the days or the folded dates change. toggleDay changes the folding alone, and
 * data resolves the index pair at each read.
 */
#include "features/tv/presentation/replay/replay_programs_model.h"

#include "core/l10n/app_texts.h"

ReplayProgramsModel::ReplayProgramsModel(QObject *parent) : QAbstractListModel(parent) {}

void ReplayProgramsModel::setContent(const Channel &channel, const QList<Program> &programmes)
{
    m_channel = channel;
    m_programmes = programmes;
    regroup();
}

void ReplayProgramsModel::setProgrammeMaps(const QVariantList &programmes)
{
    // The maps are kept only to answer the property's getter; the rows are built from the parsed
    // programmes.
    m_programmeMaps = programmes;
    m_programmes.clear();
    for (const QVariant &entry : programmes) {
        const QVariantMap map = entry.toMap();
        Program programme;
        programme.title = map.value(QStringLiteral("title")).toString();
        programme.start = map.value(QStringLiteral("start")).toDateTime();
        programme.end = map.value(QStringLiteral("end")).toDateTime();
        // Without the key the field keeps its default, so a listing that is silent about the
        // archive is not recorded as an answer.
        if (map.contains(QStringLiteral("hasArchive")))
            programme.hasArchive = map.value(QStringLiteral("hasArchive")).toBool();
        m_programmes.append(programme);
    }
    regroup();
}

void ReplayProgramsModel::setCatchupDays(int days)
{
    // The getter turns the empty value back into 0. Regrouping also resets any days the user
    // folded or opened.
    m_channel.catchupDays = days > 0 ? std::optional<qint64>(days) : std::nullopt;
    regroup();
}

void ReplayProgramsModel::regroup()
{
    // Each new content starts again with the two newest days open.
    m_days = replay_program_rules::groupByDay(m_programmes);
    m_collapsed = replay_program_rules::initiallyCollapsed(m_days);
    beginResetModel();
    layoutRows();
    endResetModel();
    emit changed();
}

void ReplayProgramsModel::layoutRows()
{
    m_rows.clear();
    for (int day = 0; day < m_days.size(); ++day) {
        // A folded day still gets its header. Days of 3, 2 and 4 programmes with the last one
        // folded give 4 + 3 + 1 = 8 rows.
        m_rows.append({day, -1});
        if (m_collapsed.contains(m_days.at(day).date))
            continue;
        for (int p = 0; p < m_days.at(day).programmes.size(); ++p)
            m_rows.append({day, p});
    }
}

void ReplayProgramsModel::toggleDay(int row)
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).programme >= 0)
        return;
    const QDate date = m_days.at(m_rows.at(row).day).date;
    // groupByDay creates a day only together with a programme, so count is at least 1 and the row
    // ranges below are never empty. A header at row 4 with 3 programmes covers rows 5 to 7.
    const int count = static_cast<int>(m_days.at(m_rows.at(row).day).programmes.size());
    // remove returns true only when the date was folded, so this one call both tests the state and
    // opens the day.
    if (m_collapsed.remove(date)) {
        // Qt needs the range announced before the row count changes, hence layoutRows runs between
        // the begin and end calls.
        beginInsertRows({}, row + 1, row + count);
        layoutRows();
        endInsertRows();
    } else {
        m_collapsed.insert(date);
        beginRemoveRows({}, row + 1, row + count);
        layoutRows();
        endRemoveRows();
    }
    // The header keeps its row number because only rows below it came or went.
    emit dataChanged(index(row), index(row), {ExpandedRole});
}

std::optional<Program> ReplayProgramsModel::programmeAt(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).programme < 0)
        return std::nullopt;
    return m_days.at(m_rows.at(row).day).programmes.at(m_rows.at(row).programme);
}

int ReplayProgramsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ReplayProgramsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const replay_program_rules::Day &day = m_days.at(row.day);
    const bool header = row.programme < 0;
    switch (role) {
    case KindRole:
        return header ? QStringLiteral("day") : QStringLiteral("programme");
    case TextRole: {
        if (!header)
            return day.programmes.at(row.programme).title;
        const AppLocalizations &texts = AppTexts::instance().table();
        // Today is taken at each read, and the locale comes from the text table so that weekday
        // and month names match the language of the other texts.
        const QString label = replay_program_rules::dayLabel(day.date, QDate::currentDate(), QLocale(texts.localeName()),
                                                             texts.today(), texts.yesterday());
        return replay_program_rules::dayHeaderText(label, static_cast<int>(day.programmes.size()));
    }
    case TimesRole:
        return header ? QString() : replay_program_rules::timesText(day.programmes.at(row.programme));
    case ExpandedRole:
        return header && !m_collapsed.contains(day.date);
    case UnconfirmedRole:
        return !header && replay_program_rules::availabilityUnconfirmed(m_channel, day.programmes.at(row.programme));
    default:
        return {};
    }
}

QHash<int, QByteArray> ReplayProgramsModel::roleNames() const
{
    return {{KindRole, "kind"}, {TextRole, "text"}, {TimesRole, "times"}, {ExpandedRole, "expanded"}, {UnconfirmedRole, "unconfirmed"}};
}
