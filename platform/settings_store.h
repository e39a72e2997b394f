#pragma once

#include <QString>

namespace telvana {

// The per-user settings store, addressed by application, section and key, holding text values.
// On Linux an INI file under the user's configuration folder, on Windows the registry.
namespace settings_store {

// The organization under which every application's values are kept.
inline constexpr char kOrganization[] = "Telvana";

// The stored text, or fallback when the key holds no value.
QString read(const QString& application, const QString& section, const QString& key,
             const QString& fallback);

// Stores the text; false when the store could not be written.
bool write(const QString& application, const QString& section, const QString& key,
           const QString& value);

} // namespace settings_store
} // namespace telvana
