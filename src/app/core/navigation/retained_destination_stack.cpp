/*
 * Updates the current index and the retained list before emitting, so handlers read the new state.
 */
#include "core/navigation/retained_destination_stack.h"

RetainedDestinationStack::RetainedDestinationStack(QObject *parent) : QObject(parent) {}

void RetainedDestinationStack::setCurrentIndex(int index)
{
    if (m_current == index)
        return;
    m_current = index;
    const bool isNew = m_destinations.remember(index);
    emit currentIndexChanged();
    emit keptChanged();
    if (isNew)
        emit firstBuilt(index);
}

void RetainedDestinationStack::setLimit(int limit)
{
    // Fixed once an index is set: a new list would forget the destinations already built.
    if (m_limit == limit || m_current)
        return;
    m_limit = limit;
    m_destinations = RetainedDestinations(limit);
    emit keptChanged();
}
