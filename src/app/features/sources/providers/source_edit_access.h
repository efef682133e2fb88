#pragma once

// Adding, editing and deleting a source stand behind the sources and edit locks: each of them starts by
// asking here, which asks for the parental PIN when either lock is in force and not yet opened.
#include "features/profile/domain/parental_control_rules.h"

#include <QCoro/QCoroTask>

class ProfilePinPrompt;
class ProviderContainer;

inline const QList<ParentalControlScope> kSourceEditScopes{ParentalControlScope::sources, ParentalControlScope::editActions};

// False when the PIN was not given, or could not be asked: the edit does not start.
QCoro::Task<bool> maySourcesBeEdited(ProviderContainer &container, ProfilePinPrompt &prompt);
