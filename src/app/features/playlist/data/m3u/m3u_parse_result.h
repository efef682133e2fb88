#pragma once

// What an M3U download and parse gives back, and the failure of a body that is no playlist.
#include "core/errors/app_exception.h"
#include "features/playlist/data/m3u/m3u_entry_list.h"

struct M3UParseResult {
    // In file order; empty when `notModified`.
    M3uEntryList channels;
    // The header's guide URL, null when there is none.
    QString epgUrl;
    // Where the list came from after redirects; empty when it came from the address asked for.
    QString servedFrom;
    bool notModified = false;
    QString etag;
    QString lastModified;
    // 8 lowercase hexadecimal digits of the decoded body.
    QString contentHash;
};

class M3uNotPlaylistException : public ParseException {
public:
    static constexpr const char *kWebPageCode = "M3U_WEB_PAGE";
    static constexpr const char *kNotPlaylistCode = "M3U_NOT_PLAYLIST";

    explicit M3uNotPlaylistException(bool isWebPage);

    bool isWebPage() const { return m_isWebPage; }
    [[noreturn]] void raise() const override { throw *this; }

private:
    bool m_isWebPage;
};

// The body stopped before the playlist did: the connection dropped part-way, or the last entry has no
// address. Nothing of it is written, so the stored list stays.
class M3uCutShortException : public ParseException {
public:
    static constexpr const char *kCode = "M3U_CUT_SHORT";

    M3uCutShortException();

    [[noreturn]] void raise() const override { throw *this; }
};
