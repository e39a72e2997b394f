#include "engine/names.h"

namespace telvana {

const std::array<const char*, kFarBands> far_band_names = {
    "市内", "隣接～20km", "20～30km", "30～60km", "60～100km", "100～170km", "170km～",
};

const std::array<const char*, kZoneBands> zone_band_names = {"平日昼間", "土日夜間", "深夜"};

// " 001　KDD" holds an ideographic space (U+3000) between 001 and KDD.
const std::array<const char*, kCarriers> carrier_labels = {
    "     NTT",        "0088 日本テレコム", "0077 DDI",
    "0070 テレウェイ", "0081 東京電話",     " 001\u3000KDD",
};

} // namespace telvana
