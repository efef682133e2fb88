/*
 * Stores status and message before `changed`, so listeners read both updated.
 */
#include "core/providers/async_value.h"

void AsyncValueBase::setStatus(Status status, QString errorMessage)
{
    m_status = status;
    m_errorMessage = std::move(errorMessage);
    emit changed();
}
