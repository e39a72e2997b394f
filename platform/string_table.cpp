#include "platform/string_table.h"

namespace telvana {

std::optional<QString> MapStringTable::lookup(std::int16_t id) const {
    const auto found = strings_.find(id);
    if (found == strings_.end()) {
        return std::nullopt;
    }
    return found->second;
}

const StringTable& program_strings() {
    static const MapStringTable empty;
    return empty;
}

} // namespace telvana
