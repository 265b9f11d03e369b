// The stored core table and the copy of a row into the design record.
#include "design/core_catalogue.h"

#include <array>

namespace trafo {

namespace {

// The table rows fill these members by position, and nearly all are doubles: reordering members or
// swapping two numbers in a row would still compile and put wrong values into the design.
struct StoredCore {
    double ironArea;
    double column2;
    double magneticPathLength;
    double meanTurnLength;
    double ironMass;
    double efficiency;
    double windowHeight;
    double windowWidth;
    const char* name;
    double coolingSurface;
    double ratedPower;
};

// Every number is the double nearest to the catalogue's decimal.
constexpr std::array<StoredCore, kCoreCount> kStoredCores{{
    {0.8, 0.75, 5.2, 5.3, 0.04, 0.6, 3.5, 9, "EI 10x8     ", 24, 0.3},          // 1
    {1, 0.75, 5.2, 5.7, 0.05, 0.6, 3.5, 9, "EI 10x10    ", 26, 0.5},            // 2
    {1.25, 0.75, 5.2, 6.2, 0.06, 0.6, 3.5, 9, "EI 10x12.5  ", 29, 0.7},         // 3
    {1.2, 1.23, 7.1, 6.6, 0.07, 0.65, 5, 13, "EI 12x10    ", 38, 0.7},          // 4
    {1.5, 1.23, 7.1, 7.1, 0.08, 0.65, 5, 13, "EI 12x12.5  ", 42, 1.1},          // 5
    {1.6, 0.75, 5.2, 6.9, 0.07, 0.6, 3.5, 9, "EI 10x16    ", 33, 1.2},          // 6
    {1.92, 1.23, 7.1, 7.8, 0.11, 0.65, 5, 13, "EI 12x16    ", 46, 1.9},         // 7
    {2, 1.92, 8.8, 8.3, 0.15, 0.7, 6.5, 19, "EI 16x12.5  ", 60, 2.2},           // 8
    {2.4, 1.23, 7.1, 8.7, 0.13, 0.65, 5, 13, "EI 12x20    ", 52, 2.9},          // 9
    {2.56, 1.92, 8.8, 9, 0.19, 0.7, 6.5, 19, "EI 16x16    ", 66, 3.6},          // 10
    {3.2, 1.92, 8.8, 9.9, 0.23, 0.7, 6.5, 19, "EI 16x20    ", 73, 5.6},         // 11
    {3.2, 3, 11.1, 10.4, 0.28, 0.75, 8.5, 22, "EI 20x16    ", 95, 6},           // 12
    {4, 1.92, 8.8, 11, 0.29, 0.7, 6.5, 19, "EI 16x25    ", 82, 8.8},            // 13
    {4, 3, 11.1, 11.3, 0.36, 0.75, 8.5, 22, "EI 20x20    ", 104, 9.4},          // 14
    {5, 3, 11.1, 12.4, 0.44, 0.75, 8.5, 22, "EI 20x25    ", 115, 14.7},         // 15
    {5, 4.69, 13.9, 13.1, 0.56, 0.8, 10.5, 28.5, "EI 25x20    ", 148, 15.6},    // 16
    {6.4, 3, 11.1, 13.8, 0.57, 0.75, 8.5, 22, "EI 20x32    ", 130, 24.7},       // 17
    {6.3, 4.69, 13.9, 14.2, 0.68, 0.8, 10.5, 28.5, "EI 25x25    ", 162, 24.8},  // 18
    {7, 5.88, 15.6, 15.2, 0.83, 0.82, 12, 30, "EI 28x25    ", 190, 31},         // 19
    {7.84, 5.88, 15.6, 15.9, 0.93, 0.82, 12, 30, "EI 28x28    ", 208, 39},      // 20
    {8, 4.69, 13.9, 15.6, 0.89, 0.8, 10.5, 28.5, "EI 25x32  ", 181, 40.8},      // 21
    {8, 7.7, 17.8, 16.8, 1.07, 0.84, 14, 38.5, "EI 32x25  ", 242, 42},          // 22
    {8.96, 5.88, 15.6, 16.8, 1.05, 0.82, 12, 30, "EI 28x32  ", 230, 51},        // 23
    {10, 4.69, 13.9, 17.3, 1.08, 0.8, 10.5, 28.5, "EI 25x40  ", 203, 62.5},     // 24
    {10.2, 7.7, 17.8, 18.2, 1.37, 0.84, 14, 38.5, "EI 32x32  ", 268, 68},       // 25
    {11.2, 5.88, 15.6, 17.8, 1.32, 0.82, 12, 30, "EI 28x40  ", 260, 80},        // 26
    {12.8, 7.7, 17.8, 19.9, 1.71, 0.84, 14, 38.5, "EI 32x40  ", 295, 108},      // 27
    {12.8, 12, 22.3, 21.1, 2.17, 0.87, 17.3, 48, "EI 40x32  ", 381, 111},       // 28
    {16, 7.7, 17.8, 22, 2.15, 0.84, 14, 38.5, "EI 32x50  ", 330, 169},          // 29
    {16, 12, 22.3, 22.8, 2.78, 0.87, 17.3, 48, "EI 40x40  ", 416, 174},         // 30
    {20, 12, 22.3, 24.9, 3.38, 0.87, 17.3, 48, "EI 40x50  ", 460, 272},         // 31
    {20, 18.8, 27.9, 26.4, 4.32, 0.9, 22, 63.5, "EI 50x40  ", 595, 281},        // 32
    {25, 18.8, 27.9, 31.4, 6.92, 0.9, 22, 63.5, "EI 50x50  ", 650, 440},        // 33
    {25.6, 12, 22.3, 27.8, 4.23, 0.87, 17.3, 48, "EI 40x64  ", 520, 445},       // 34
    {32, 18.8, 27.9, 31.4, 6.92, 0.9, 22, 63.5, "EI 50x64  ", 727, 721},        // 35
    {32, 30.7, 35.7, 33.5, 8.62, 0.92, 28, 83, "EI 64x50  ", 966, 736},         // 36
    {40, 18.8, 27.9, 34.8, 8.42, 0.9, 22, 63.5, "EI 50x80  ", 815, 1125},       // 37
    {40.9, 30.7, 35.7, 36.4, 11.1, 0.92, 28, 83, "EI 64x64  ", 1065, 1202},     // 38
    {51.2, 30.7, 35.7, 39.8, 13.85, 0.92, 28, 83, "EI 64x80  ", 1176, 1884},    // 39
    {64, 30.7, 35.7, 44, 17.25, 0.92, 28, 83, "EI 64x100 ", 1318, 2944},        // 40
}};

}  // namespace

// Replaces whatever the catalogue held. Fresh default rows leave each row's catalogue name and
// bobbin empty, which marks the stored cores and lets them use the full core window.
void loadCoreCatalogue(CoreCatalogue& catalogue) {
    catalogue.name = "1992";
    catalogue.version = "1";
    catalogue.rows.assign(kStoredCores.size(), CoreType{});
    // The rows must be assigned before this loop, because size() counts them. Numbers run from 1
    // and the array from 0, so row 1 comes from element 0.
    for (int number = 1; number <= catalogue.size(); ++number) {
        const StoredCore& stored = kStoredCores[static_cast<std::size_t>(number - 1)];
        CoreType& row = catalogue.row(number);
        row.ironArea = stored.ironArea;
        row.column2 = stored.column2;
        row.magneticPathLength = stored.magneticPathLength;
        row.meanTurnLength = stored.meanTurnLength;
        row.ironMass = stored.ironMass;
        row.efficiency = stored.efficiency;
        row.windowHeight = stored.windowHeight;
        row.windowWidth = stored.windowWidth;
        row.name = stored.name;
        row.coolingSurface = stored.coolingSurface;
        row.ratedPower = stored.ratedPower;
    }
}

// The catalogue is built on the first call, and the language makes that initialisation happen once
// even with several threads. The reference stays valid until the program's static objects are
// destroyed, so callers can keep a pointer to it.
const CoreCatalogue& storedCoreCatalogue() {
    static const CoreCatalogue catalogue = [] {
        CoreCatalogue loaded;
        loadCoreCatalogue(loaded);
        return loaded;
    }();
    return catalogue;
}

// Returns the first match in row order, which is the smallest core only while the rows are sorted
// by rising rated power, as the stored table is. For 50 W the stored table gives row 23, rated 51
// W, since row 22 reaches only 42 W. On equal ratings the lower number wins: 0.7 W gives row 3,
// not row 4.
int smallestSuitableCore(const CoreCatalogue& catalogue, double secondaryPower) {
    for (int number = 1; number <= catalogue.size(); ++number) {
        if (catalogue.row(number).ratedPower >= secondaryPower) return number;
    }
    // Zero is not a row number, so it must be tested before it goes to row() or selectCore(). In
    // the stored table anything above 2944 W ends here, and so does a power that is not a number,
    // because every comparison with it is false.
    return 0;
}

// The number is not checked here: it must satisfy catalogue.holds(number), since row() indexes the
// vector directly. The values are copied, so the record does not depend on the catalogue staying
// alive.
void selectCore(DesignRecord& record, const CoreCatalogue& catalogue, int number) {
    const CoreType& row = catalogue.row(number);
    record.coreNumber = number;
    record.core.ironArea = row.ironArea;
    record.core.column2 = row.column2;
    record.core.magneticPathLength = row.magneticPathLength;
    record.core.meanTurnLength = row.meanTurnLength;
    record.core.ironMass = row.ironMass;
    record.core.efficiency = row.efficiency;
    record.core.windowHeight = row.windowHeight;
    record.core.windowWidth = row.windowWidth;
    record.core.name = row.name;
    record.core.coolingSurface = row.coolingSurface;
    record.core.catalogue = row.catalogue;
    // Assigned even when the row has no bobbin, so one left from a previously selected core is
    // cleared.
    record.core.bobbin = row.bobbin;
    // These two assignments must follow the plain copy of the window, or the core's own dimensions
    // would overwrite the winding space. The catalogue row keeps the core's window, so selecting
    // it again starts from the same figures.
    if (row.bobbin) {
        record.core.windowHeight = row.bobbin->windingHeight;
        record.core.windowWidth = row.bobbin->windingWidth;
    }
}

}  // namespace trafo
