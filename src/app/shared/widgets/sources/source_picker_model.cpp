/*
 * Presents the version options as list rows. Both setters feed rebuild, which converts the maps,
 * sorts them and computes the flags through source_picker_rules. The sorted options and their
 * flags are parallel lists, so one row number indexes both, and they must only be replaced
 * together. Each effective change resets the whole model.
 */
#include "shared/widgets/sources/source_picker_model.h"

#include "shared/widgets/assign_if_changed.h"

SourcePickerModel::SourcePickerModel(QObject *parent) : QAbstractListModel(parent) {}

void SourcePickerModel::setOptions(const QVariantList &options)
{
    if (assignIfChanged(m_options, options))
        rebuild();
}

void SourcePickerModel::setCurrentOption(const QVariantMap &option)
{
    if (assignIfChanged(m_current, option))
        rebuild();
}

void SourcePickerModel::rebuild()
{
    // Both lists change inside the reset, so a view never reads a row whose flags belong to the
    // previous order.
    beginResetModel();
    QList<SourceOption> options;
    options.reserve(m_options.size());
    for (const QVariant &option : std::as_const(m_options))
        options.append(SourceOption::fromVariant(option.toMap()));
    m_sorted = source_picker_rules::sortSourceOptions(options);
    std::optional<qint64> current;
    // An empty map would convert to id 0 and could mark an option that has no id, so it is kept as
    // no current version.
    if (!m_current.isEmpty())
        current = SourceOption::fromVariant(m_current).itemId;
    m_flags = source_picker_rules::cardFlags(m_sorted, current);
    endResetModel();
    // Sent after the reset ends, so a handler that reads `focusRow` finds the new rows in place.
    emit changed();
}

int SourcePickerModel::focusRow() const
{
    for (qsizetype i = 0; i < m_flags.size(); ++i) {
        // cardFlags gives the autofocus to exactly one card of a non-empty list.
        if (m_flags.at(i).autofocus)
            return static_cast<int>(i);
    }
    return -1;
}

int SourcePickerModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_sorted.size());
}

QVariant SourcePickerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_sorted.size())
        return {};
    const SourceOption &option = m_sorted.at(index.row());
    const source_picker_rules::CardFlags &flags = m_flags.at(index.row());
    switch (role) {
    case OptionRole:
        return option.toVariant();
    case ShownTitleRole:
        // The label stands in only for an absent title; an empty one is shown as it is.
        return option.title.value_or(option.sourceLabel);
    case SourceLabelRole:
        return option.sourceLabel;
    case CategoryRole:
        return option.category.value_or(QString()).trimmed();
    case ResolutionRole:
        // Normalised for display only; the sort and the badge colour each normalise the raw text
        // themselves.
        return option.resolution.value_or(QString()).trimmed().toUpper();
    case ResolutionColorRole:
        return source_picker_rules::resolutionBadgeColor(option.resolution.value_or(QString()));
    case LanguageTagRole:
        // Worked out on each request by pattern matching, not cached; no tag gives an empty
        // string.
        return source_picker_rules::resolveLanguageTag(option).value_or(QString());
    case CurrentRole:
        return flags.current;
    case RecommendedRole:
        return flags.recommended;
    case AutofocusRole:
        return flags.autofocus;
    default:
        return {};
    }
}

QHash<int, QByteArray> SourcePickerModel::roleNames() const
{
    return {{OptionRole, "option"},
            {ShownTitleRole, "shownTitle"},
            {SourceLabelRole, "sourceLabel"},
            {CategoryRole, "category"},
            {ResolutionRole, "resolution"},
            {ResolutionColorRole, "resolutionColor"},
            {LanguageTagRole, "languageTag"},
            {CurrentRole, "current"},
            {RecommendedRole, "recommended"},
            {AutofocusRole, "autofocus"}};
}
