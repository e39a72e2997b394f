#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace telvana {

// The per-user settings store, addressed by application, section and key, holding text values.
// On Linux an INI file under the user's configuration folder, on Windows the registry. Where
// something other than a regular file stands at the file's path (a FIFO, a device, a folder),
// the store can be neither read nor written: reads give the fallback, writes fail, and what
// stands there is left as it is.
//
// A regular file larger than kFileSizeMax is no store of ours: it is kept aside, renamed to
// "<file>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3"… added when that name is taken, an
// earlier file never replaced), and the store starts afresh without it. A symbolic link at the
// file's path is the user's, not ours to move: when its target is that large, it is left as it
// is and the store can be neither read nor written, as where the file cannot be renamed (a
// read-only folder).
namespace settings_store {

// The organization under which every application's values are kept.
inline constexpr char kOrganization[] = "Telvana";

// The largest store file that is read or written, in bytes. The program keeps a few short values
// (under 200 bytes); a larger file was not written by it, and would cost memory and time to read
// whole (QSettings reads it at once). Beyond it the file is kept aside.
inline constexpr qint64 kFileSizeMax = 64 * 1024;

// What is appended to the store file's name when it is kept aside, before the time.
inline constexpr char kDamagedSuffix[] = ".damaged-";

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
