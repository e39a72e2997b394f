#include "settings/placement.h"

#include "platform/numtext.h"
#include "platform/settings_store.h"

#include <utility>
#include <vector>

namespace telvana {

namespace {

const QString kApplication = QStringLiteral("Telvana!");
const QString kSection = QStringLiteral("Settings");

// The keys in the order they are read and written, each with its member.
struct Key {
    const char* name;
    float StoredPlacement::*value;
};

constexpr Key kKeys[] = {
    {"MainLeft", &StoredPlacement::left},
    {"MainTop", &StoredPlacement::top},
    {"MainWidth", &StoredPlacement::width},
    {"MainHeight", &StoredPlacement::height},
};

} // namespace

float placement_read_twips(const QString& text, float fallback) {
    return read_single(text).value_or(fallback);
}

StoredPlacement placement_read() {
    StoredPlacement placement;
    for (const Key& key : kKeys) {
        const float fallback = placement.*key.value;
        const QString text = settings_store::read(
            kApplication, kSection, QString::fromLatin1(key.name), write_single(fallback));
        // A text that is no number, or out of single-precision range, takes the default.
        placement.*key.value = placement_read_twips(text, fallback);
    }
    return placement;
}

bool placement_write(const StoredPlacement& placement) {
    std::vector<std::pair<QString, QString>> texts;
    for (const Key& key : kKeys) {
        texts.emplace_back(QString::fromLatin1(key.name), write_single(placement.*key.value));
    }
    return settings_store::write(kApplication, kSection, texts);
}

} // namespace telvana
