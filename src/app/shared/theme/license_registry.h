#pragma once

// The licences of what the application ships from others (fonts, icons), as the about page lists them.
#include <QList>
#include <QString>

struct LicenseEntry {
    QString package;
    QString text;
};

class LicenseRegistry {
public:
    static LicenseRegistry &instance();

    // A second entry for the same package replaces the first.
    void add(const QString &package, const QString &text);
    QList<LicenseEntry> entries() const { return m_entries; }

private:
    QList<LicenseEntry> m_entries;
};
