#pragma once

// The data folder and the files in it hold source addresses with tokens and the account's e-mail, so
// they are for the user alone: folders 0700, files 0600.
#include <QFileDevice>
#include <QString>

namespace PrivateFiles {
inline constexpr QFileDevice::Permissions kFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Creates `folder` when missing and leaves it to the user alone; false when it cannot be created.
bool makeFolder(const QString &folder);
// Creates `path` empty when missing and leaves it to the user alone; false when it cannot be created.
bool makeFile(const QString &path);
} // namespace PrivateFiles
