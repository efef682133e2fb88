#pragma once

// Puts a source's login back into a download address stored without it: an address of a portal keeps
// its user name and password after the stream kind ("/movie/<user>/<password>/881.mkv"), and they come
// from the profile's source whose server the address names.
#include "core/database/app_database.h"
#include "core/database/tables/playlists_table.h"

#include <QString>

#include <vector>

namespace DownloadSourceLogin {

// The address as given when it holds a login already or no source of the profile has one for it.
QCoro::Task<QString> restore(AppDatabase &database, qint64 profileId, QString address);
QString withLogin(const QString &address, const std::vector<PlaylistRecord> &sources);

} // namespace DownloadSourceLogin
