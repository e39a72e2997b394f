#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace telvana {

// The per-user settings store, addressed by application, section and key, holding text values.
// On Linux an INI file under the user's configuration folder, on Windows the registry. Where
// something other than a regular file stands at the file's path (a FIFO, a device, a folder), or
// a file larger than kFileSizeMax, the store can be neither read nor written: reads give the
// fallback, writes fail.
namespace settings_store {

// The organization under which every application's values are kept.
inline constexpr char kOrganization[] = "Telvana";

// The largest store file that is read or written, in bytes. The program keeps a few short values
// (under 200 bytes); a file this large was not written by it, and larger ones would cost memory
// and time to read whole. Beyond it the store is treated as no regular file.
inline constexpr qint64 kFileSizeMax = 64 * 1024;

// Where the values are kept. Empty, the default: the user's own store. Tests choose their own:
// a folder, in which each application's values are the INI file Organization/application.conf on
// every system, or on Windows a registry key "HKEY_CURRENT_USER\Software\…", under which
// Organization\application is kept.
void set_root(const QString& root);

// The stored text, or fallback when the key holds no value.
QString read(const QString& application, const QString& section, const QString& key,
             const QString& fallback);

// Stores the text; false when the store could not be written.
bool write(const QString& application, const QString& section, const QString& key,
           const QString& value);

// Stores several keys of one section at once: another process writing the same keys at the same
// moment leaves either its complete set or this one, never a mix.
bool write(const QString& application, const QString& section,
           const std::vector<std::pair<QString, QString>>& values);

} // namespace settings_store
} // namespace telvana
