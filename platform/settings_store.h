#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace telvana {

// The per-user settings store, addressed by application, section and key, holding text values.
// On Linux an INI file under the user's configuration folder, on Windows the registry. Where
// something other than a regular file stands at the file's path (a FIFO, a device, a folder),
// the store can be neither read nor written: reads give the fallback, writes fail, and what
// stands there is left as it is.
//
// The file is written only where it is a store of the application's: empty, or holding nothing
// but the lines QSettings writes for the application's own sections and keys (its Layout). A
// file at the store's path that holds anything else, or is larger than kFileSizeMax, is kept
// aside, renamed to "<file>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3"… added when that
// name is taken, an earlier file never replaced), before a fresh store is written; a too-large
// one is kept aside already when the store is read, since it is not read. A symbolic link at the
// file's path is the user's, not ours to move: it is written through only when what it leads to
// is a store, is empty or does not exist yet; otherwise it and its target are left as they are
// and writes fail (reads still take what the target holds, unless it is too large). Whatever
// stands at the path of the store's lock file ("<file>.lock") that is not a lock file (a folder,
// a FIFO, a link, a file that cannot be read or holds no lock) is left as it is and writes fail
// at once. Each check is made again under the lock while writing, and the new file takes the
// place only of the file checked.
namespace settings_store {

// The organization under which every application's values are kept.
inline constexpr char kOrganization[] = "Telvana";

// The largest store file that is read or written, in bytes. The program keeps a few short values
// (under 200 bytes); a larger file was not written by it, and would cost memory and time to read
// whole (QSettings reads it at once). Beyond it the file is kept aside.
inline constexpr qint64 kFileSizeMax = 64 * 1024;

// What is appended to the store file's name when it is kept aside, before the time.
inline constexpr char kDamagedSuffix[] = ".damaged-";

// One application's store: its name and what it keeps, each section with its keys. Only these
// are written; a file that holds any other section or key was not written by the application.
struct Layout {
    struct Section {
        QString name;
        QStringList keys;
    };
    QString application;
    std::vector<Section> sections;
};

// Where the values are kept. Empty, the default: the user's own store. Tests choose their own:
// a folder, in which each application's values are the INI file Organization/application.conf on
// every system, or on Windows a registry key "HKEY_CURRENT_USER\Software\…", under which
// Organization\application is kept.
void set_root(const QString& root);

// The stored text, or fallback when the key holds no value.
QString read(const Layout& store, const QString& section, const QString& key,
             const QString& fallback);

// Stores several keys of one section at once: another process writing the same keys at the same
// moment leaves either its complete set or this one, never a mix. False when the store could not
// be written, or a key is not of the layout; message, if given, then tells why in a sentence for
// the user (in the running application's language), the file named. A store file kept aside on
// the way is told of in message too, also when the values were written; else it is emptied.
bool write(const Layout& store, const QString& section,
           const std::vector<std::pair<QString, QString>>& values, QString* message = nullptr);
bool write(const Layout& store, const QString& section, const QString& key, const QString& value,
           QString* message = nullptr);

} // namespace settings_store
} // namespace telvana
