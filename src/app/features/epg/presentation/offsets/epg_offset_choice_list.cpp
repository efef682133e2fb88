/*
 * Turns the offset values around the current one into the maps a chooser shows, keeping their
 * order so that the index found matches the list.
 */
#include "features/epg/presentation/offsets/epg_offset_choice_list.h"

#include "features/epg/domain/guide/epg_offset_label.h"

#include <QVariantMap>

EpgOffsetChoiceList EpgOffsetChoiceList::around(int current)
{
    const QList<int> values = EpgOffsetChoices::around(current);
    EpgOffsetChoiceList list;
    for (int minutes : values)
        list.choices.append(QVariantMap{{QStringLiteral("minutes"), minutes}, {QStringLiteral("label"), formatEpgOffsetValue(minutes)}});
    // This is -1 if current is not among the values.
    list.currentIndex = int(values.indexOf(current));
    return list;
}
