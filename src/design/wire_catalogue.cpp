// The stored wire table and the search for the thinnest suitable wire.
#include "design/wire_catalogue.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "design/magnetic_design.h"
#include "design/winding_index.h"

namespace trafo {

namespace {

constexpr double kDiameterTolerance = 1.05f;

// Every number is the double nearest to the catalogue's decimal.
constexpr std::array<WireGauge, kWireCount> kWires{{
    {0.03, 0.048, 24.819},  // 1
    {0.04, 0.058, 13.961},  // 2
    {0.05, 0.068, 8.935},   // 3
    {0.056, 0.077, 7.123},  // 4
    {0.063, 0.084, 5.628},  // 5
    {0.071, 0.092, 4.431},  // 6
    {0.08, 0.101, 3.49},    // 7
    {0.09, 0.111, 2.757},   // 8
    {0.1, 0.121, 2.233},    // 9
    {0.112, 0.141, 1.78},   // 10
    {0.125, 0.154, 1.429},  // 11
    {0.132, 0.161, 1.281},  // 12
    {0.14, 0.169, 1.139},   // 13
    {0.15, 0.179, 0.992},   // 14
    {0.16, 0.189, 0.872},   // 15
    {0.17, 0.2, 0.772},     // 16
    {0.18, 0.21, 0.689},    // 17
    {0.19, 0.22, 0.587},    // 18
    {0.2, 0.23, 0.558},     // 19
    {0.212, 0.247, 0.497},  // 20
    {0.224, 0.259, 0.445},  // 21
    {0.236, 0.271, 0.401},  // 22
    {0.25, 0.285, 0.357},   // 23
    {0.265, 0.303, 0.318},  // 24
    {0.28, 0.318, 0.284},   // 25
    {0.3, 0.338, 0.248},    // 26
    {0.315, 0.36, 0.225},   // 27
    {0.335, 0.38, 0.199},   // 28
    {0.355, 0.4, 0.177},    // 29
    {0.375, 0.42, 0.158},   // 30
    {0.4, 0.445, 0.139},    // 31
    {0.425, 0.477, 0.123},  // 32
    {0.45, 0.502, 0.11},    // 33
    {0.475, 0.527, 0.099},  // 34
    {0.5, 0.552, 0.089},    // 35
    {0.53, 0.59, 0.079},    // 36
    {0.56, 0.62, 0.071},    // 37
    {0.6, 0.66, 0.062},     // 38
    {0.63, 0.69, 0.056},    // 39
    {0.67, 0.735, 0.049},   // 40
    {0.71, 0.775, 0.044},   // 41
    {0.75, 0.825, 0.039},   // 42
    {0.8, 0.875, 0.034},    // 43
    {0.85, 0.925, 0.031},   // 44
    {0.9, 0.975, 0.027},    // 45
    {0.95, 1.025, 0.024},   // 46
    {1, 1.075, 0.022},      // 47
    {1.06, 1.155, 0.019},   // 48
    {1.12, 1.215, 0.017},   // 49
    {1.18, 1.275, 0.016},   // 50
    {1.25, 1.345, 0.014},   // 51
    {1.32, 1.415, 0.012},   // 52
    {1.4, 1.495, 0.011},    // 53
    {1.5, 1.595, 0.009},    // 54
    {1.6, 1.695, 0.008},    // 55
    {1.7, 1.8, 0.007},      // 56
    {1.8, 1.9, 0.006},      // 57
    {1.9, 2, 0.006},        // 58
    {2, 2.1, 0.005},        // 59
    {2.12, 2.26, 0.004},    // 60
    {2.24, 2.33, 0.004},    // 61
    {2.36, 2.47, 0.004},    // 62
    {2.5, 2.61, 0.003},     // 63
    {2.65, 2.77, 0.003},    // 64
    {2.8, 2.92, 0.002},     // 65
    {3.3, 3.12, 0.002},     // 66
}};

// The largest double that does not exceed x > 0.
double doubleAtOrBelow(Extended x) {
    const double nearest = static_cast<double>(x);
    if (static_cast<Extended>(nearest) <= x) return nearest;
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(nearest) - 1);
}

}  // namespace

// Each row meets a requirement up to its diameter times the tolerance, held in extended
// precision; a double requirement is at most that reach exactly when it is at most the largest
// double at or below it, so the search needs no extended compares.
WireTable::WireTable(std::string name, std::string version, std::vector<WireGauge> rows)
    : name_(std::move(name)), version_(std::move(version)), rows_(std::move(rows)) {
    reaches_.reserve(rows_.size());
    for (const WireGauge& gauge : rows_) {
        reaches_.push_back(
            doubleAtOrBelow(static_cast<Extended>(gauge.diameter) * kDiameterTolerance));
    }
    searchReaches_.fill(std::numeric_limits<double>::infinity());
    if (reaches_.size() <= kSearchWidth)
        std::copy(reaches_.begin(), reaches_.end(), searchReaches_.begin());
}

namespace {

// The search for the first reach >= the requirement goes without branches on the requirement,
// which varies from call to call: each halving keeps the base or moves it up by half.
[[gnu::always_inline]] inline const double* halved(const double* base, std::size_t half,
                                                   double requiredDiameter) {
    return base[half] < requiredDiameter ? base + half : base;
}

// The place of the first reach >= the requirement, from the base that the halvings left.
[[gnu::always_inline]] inline std::size_t placeFrom(const double* reaches, const double* base,
                                                    double requiredDiameter) {
    return static_cast<std::size_t>(base - reaches) + (*base < requiredDiameter);
}

static_assert(std::has_single_bit(WireTable::kSearchWidth), "the halvings meet every place");

}  // namespace

std::optional<int> WireTable::find(double requiredDiameter) const {
    // The first row whose reach is >= the requirement, as a scan from row 1 would find it.
    std::size_t first;
    if (reaches_.size() <= kSearchWidth) {
        // No reach is above the padding's infinity, so a requirement above every row ends in
        // it. The width is a power of two known here: the halvings are unrolled.
        const double* base = searchReaches_.data();
        for (std::size_t half = kSearchWidth / 2; half > 0; half /= 2) {
            base = halved(base, half, requiredDiameter);
        }
        first = placeFrom(searchReaches_.data(), base, requiredDiameter);
    } else {
        const double* base = reaches_.data();
        for (std::size_t n = reaches_.size(); n > 1;) {
            const std::size_t half = n / 2;
            base = halved(base, half, requiredDiameter);
            n -= half;
        }
        first = placeFrom(reaches_.data(), base, requiredDiameter);
    }
    if (first >= reaches_.size()) return std::nullopt;
    return static_cast<int>(first) + 1;
}

const WireTable& storedWireTable() {
    static const WireTable table("1992", "1", std::vector<WireGauge>(kWires.begin(), kWires.end()));
    return table;
}

WindingWire wireFor(const DesignRecord& record, double k, const WireTable& table) {
    const double required = requiredDiameterOf(record, k);
    return {required, table.find(required)};
}

void fitWire(DesignRecord& record, double k, const WindingWire& wire, const WireTable& table) {
    record.requiredDiameter = wire.requiredDiameter;
    if (!wire.row) return;
    const WireGauge& gauge = table.row(*wire.row);
    Winding& winding = windingAt(record, k);
    winding.wireDiameter = gauge.diameter;
    winding.insulatedDiameter = gauge.insulatedDiameter;
    winding.resistancePerMetre = gauge.resistancePerMetre;
}

std::optional<int> selectWireFor(DesignRecord& record, double k, const WireTable& table) {
    const WindingWire wire = wireFor(record, k, table);
    fitWire(record, k, wire, table);
    return wire.row;
}

WireSet wiresFor(const DesignRecord& record, const WireTable& table) {
    WireSet set;
    set.table = &table;
    for (double k = 0; k <= record.secondaryCount; ++k) {
        WindingWire& wire = set.windings[static_cast<std::size_t>(k)];
        wire = wireFor(record, k, table);
        if (!wire.row) {
            set.complete = false;
            set.failedWinding = k;
            break;
        }
    }
    return set;
}

void fitWires(DesignRecord& record, const WireSet& set) {
    for (double k = 0; k <= record.secondaryCount; ++k) {
        const WindingWire& wire = set.windings[static_cast<std::size_t>(k)];
        fitWire(record, k, wire, *set.table);
        if (!wire.row) return;
    }
}

}  // namespace trafo
