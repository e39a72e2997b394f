#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace telvana {

// The executable's resource string table, looked up by 16-bit id.
class StringTable {
public:
    virtual ~StringTable() = default;
    // The string stored under id, or nothing when the table holds no such string.
    virtual std::optional<QString> lookup(std::int16_t id) const = 0;
};

// A table held in memory; the program's own is empty.
class MapStringTable final : public StringTable {
public:
    MapStringTable() = default;
    explicit MapStringTable(std::map<std::int16_t, QString> strings)
        : strings_(std::move(strings)) {}
    std::optional<QString> lookup(std::int16_t id) const override;

private:
    std::map<std::int16_t, QString> strings_;
};

// The program's resource string table, which holds no strings.
const StringTable& program_strings();

} // namespace telvana
