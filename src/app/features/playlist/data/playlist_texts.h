#pragma once

// The service-level texts of the playlist layer are chosen between a French and an English literal by
// the active language.
#include <QString>

class PreferencesStore;

class PlaylistTexts {
public:
    // Reads the active language once; the object then picks texts without reading it again.
    explicit PlaylistTexts(const PreferencesStore *preferences);

    bool french() const { return m_french; }
    QString pick(const QString &french, const QString &english) const { return m_french ? french : english; }

private:
    bool m_french;
};
