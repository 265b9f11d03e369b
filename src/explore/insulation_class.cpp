/*
 * Answers every question about an insulation class from one table, scanned row by row, so that
 * temperature, letter and the reading of a letter agree.
 */
#include "explore/insulation_class.h"

#include <array>

namespace trafo {

namespace {

struct ClassRow {
    InsulationClass insulation;
    char letter;
    double temperature;
};

constexpr std::array<ClassRow, 5> kClasses{{{InsulationClass::A, 'A', 100},
                                            {InsulationClass::E, 'E', 115},
                                            {InsulationClass::B, 'B', 120},
                                            {InsulationClass::F, 'F', 140},
                                            {InsulationClass::H, 'H', 165}}};

const ClassRow& rowOf(InsulationClass insulation) {
    for (const ClassRow& row : kClasses) {
        if (row.insulation == insulation) return row;
    }
    // Reached only by a value without a row: it gets class A, the lowest temperature in the table.
    return kClasses[0];
}

}  // namespace

double classTemperature(InsulationClass insulation) {
    return rowOf(insulation).temperature;
}

char classLetter(InsulationClass insulation) {
    return rowOf(insulation).letter;
}

std::optional<InsulationClass> insulationClassOf(std::string_view letter) {
    for (const ClassRow& row : kClasses) {
        // The size test comes first because letter[0] needs a character; case counts, so 'f' gives
        // none.
        if (letter.size() == 1 && letter[0] == row.letter) return row.insulation;
    }
    return std::nullopt;
}

}  // namespace trafo
