#include "engine/tariff.h"

namespace telvana {

double rate_tbl[kFarBands][kZoneBands][kCarriers];
std::int16_t unit_tbl[kCarriers];

namespace {

// Rows are u_far, columns u_zone.
using Grid = double[kFarBands][kZoneBands];

// NTT, seconds per 10-yen unit.
constexpr Grid kNtt = {{180, 180, 240}, {90, 90, 120}, {45, 45, 60}, {45, 45, 60},
                       {26, 45, 45},    {20, 26, 36},  {20, 26, 36}};
// 日本テレコム, seconds per 10-yen unit; DDI and テレウェイ are copied from it.
constexpr Grid kJt = {{90, 90, 120}, {90, 90, 120}, {60, 60, 75}, {45, 60, 75},
                      {26, 45, 60},  {20, 26, 45},  {20, 26, 36}};
// 東京電話, seconds per 9-yen unit.
constexpr Grid kTtnet = {{180, 180, 225}, {90, 90, 120}, {60, 60, 90}, {45, 60, 90},
                         {30, 45, 60},    {26, 30, 45},  {26, 30, 36}};
// KDD, yen per six-second unit.
constexpr Grid kKdd = {{0.66, 0.66, 0.5}, {0.66, 0.66, 0.5}, {1.1, 1.1, 0.9}, {1.1, 1.1, 0.9},
                       {1.8, 1.2, 0.9},   {2.3, 1.8, 1},     {2.3, 1.8, 1}};

void fill(int comp, const Grid& grid) {
    for (int zone = 0; zone < kZoneBands; ++zone) {
        for (int far = 0; far < kFarBands; ++far) {
            rate_tbl[far][zone][comp] = grid[far][zone];
        }
    }
}

} // namespace

void Table_set() {
    fill(0, kNtt);
    fill(1, kJt);
    fill(4, kTtnet);
    fill(5, kKdd);

    unit_tbl[0] = 10;
    unit_tbl[1] = 10;
    unit_tbl[2] = 10;
    unit_tbl[3] = 10;
    unit_tbl[4] = 9;
    unit_tbl[5] = 6;

    for (int zone = 0; zone < kZoneBands; ++zone) {
        for (int far = 0; far < kFarBands; ++far) {
            rate_tbl[far][zone][2] = rate_tbl[far][zone][1];
            rate_tbl[far][zone][3] = rate_tbl[far][zone][2];
        }
    }
}

} // namespace telvana
