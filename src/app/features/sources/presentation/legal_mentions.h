#pragma once

// The product site's legal mentions, linked from the add-source screen and the source manager.
#include <QUrl>

namespace LegalMentions {

QUrl url();
// False when the platform could not open it.
bool open();

} // namespace LegalMentions
