#pragma once

// Whether the text typed into an e-mail field is shaped like an e-mail address, before anything is sent.
#include <QString>

bool isValidEmailInput(const QString &text);
