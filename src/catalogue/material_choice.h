// What a design is built from beyond the requirement: the core catalogue, the wire table and
// the steel, each the 1992 default unless chosen; and how the outputs name them.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "catalogue/steel_grades.h"
#include "catalogue/wire_tables.h"
#include "design/core_catalogue.h"
#include "design/design_pass.h"
#include "design/design_record.h"

namespace trafo {

struct MaterialChoice {
    std::shared_ptr<const NamedWireTable> wires;  // none: the stored 1992 table
    std::shared_ptr<const CoreCatalogue> cores;   // none: the stored 1992 catalogue
    const SteelGrade* steel = nullptr;            // none: the loss number as given

    const WireTable& wireTable() const { return wires ? wires->table : storedWireTable(); }
    const CoreCatalogue& coreCatalogue() const { return cores ? *cores : storedCoreCatalogue(); }

    // The requirement's catalogue and table become these.
    void applyTo(DesignRequirement& requirement) const;
    // With a steel chosen, its loss number at the mains frequency replaces the loss number.
    void applyTo(MainsSettings& mains) const;
};

// A wire table by its name ("iec-grade2"; "1992" leaves the default) or, for any other text, a
// wire file; std::invalid_argument naming the option for a name that is neither, and
// CatalogueFileError for a file refused.
std::shared_ptr<const NamedWireTable> wireTableOf(std::string_view option, const std::string& text);

// A core catalogue file; "1992" leaves the default (nullptr). Throws CatalogueFileError.
std::shared_ptr<const CoreCatalogue> coreCatalogueOf(const std::string& text);

// A steel grade by name; std::invalid_argument naming the option and the grades otherwise.
const SteelGrade* steelGradeOf(std::string_view option, const std::string& text);

// What the outputs add for the materials chosen, each key only when its material is not the
// default: "catalogue" {name, version}, "wires" {table, version, windings: the wires' names},
// "steel" {grade, lossAt1T, lossAt15T, density, lossNumber}.
void addMaterialsJson(nlohmann::ordered_json& answer, const MaterialChoice& materials,
                      const DesignRecord& record);

// One line for a table, "wires: iec-grade2; steel: M400-50A, ...": empty when every material is
// the default.
std::string materialsLine(const MaterialChoice& materials, double lossNumber,
                          double mainsFrequency);

}  // namespace trafo
