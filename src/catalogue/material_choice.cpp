// Choosing the materials by name or file, and naming them in the outputs.
#include "catalogue/material_choice.h"

#include <cstdio>
#include <stdexcept>

#include "catalogue/catalogue_files.h"
#include "console/free_text.h"

namespace trafo {

namespace {

// The tables known by name live as long as the program; a shared pointer to one owns nothing.
std::shared_ptr<const NamedWireTable> unowned(const NamedWireTable* table) {
    // The aliasing constructor with an empty owner: get() returns the table but the count stays 0,
    // so nothing is ever deleted. The pointer still tests true, which MaterialChoice::wireTable()
    // relies on.
    return {std::shared_ptr<const NamedWireTable>(), table};
}

// A slash or a dot anywhere counts as a path: "wires.csv" and "./wires" do, a bare "wires" does
// not, even if a file of that name exists.
bool looksLikeFile(std::string_view text) {
    return text.find('/') != std::string_view::npos || text.find('.') != std::string_view::npos;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

// Hands over addresses, not ownership: a catalogue or table read from a file must be kept alive by
// its shared pointer for as long as the requirement is used.
void MaterialChoice::applyTo(DesignRequirement& requirement) const {
    requirement.cores = &coreCatalogue();
    requirement.wires = &wireTable();
}

// Reads the mains frequency already in the settings, so that must be set first; changing it
// afterwards leaves the loss number of the old one.
void MaterialChoice::applyTo(MainsSettings& mains) const {
    if (steel) mains.lossNumber = gradeLossNumber(*steel, mains.mainsFrequency);
}

// Known names are tried before the text is judged as a path, so a table's name may itself contain
// a dot. Null means the stored table, and the outputs then leave the wires out.
std::shared_ptr<const NamedWireTable> wireTableOf(std::string_view option,
                                                  const std::string& text) {
    if (text == kStoredWireTableName) return nullptr;
    if (const NamedWireTable* table = wireTableNamed(text)) return unowned(table);
    if (!looksLikeFile(text)) {
        throw std::invalid_argument(std::string(option) + ": " +
                                    filledIn(cliText("\"%s\" neni tabulka dratu (%s) ani soubor"),
                                             {text, joined(wireTableNames())}));
    }
    return std::make_shared<const NamedWireTable>(readWireFile(text));
}

std::shared_ptr<const CoreCatalogue> coreCatalogueOf(const std::string& text) {
    if (text == storedCoreCatalogue().name) return nullptr;
    return std::make_shared<const CoreCatalogue>(readCoreFile(text));
}

// Never returns null, since a null steel in MaterialChoice means that none was chosen and the
// given loss number stays.
const SteelGrade* steelGradeOf(std::string_view option, const std::string& text) {
    if (const SteelGrade* grade = steelGradeNamed(text)) return grade;
    std::vector<std::string> names;
    for (const SteelGrade& grade : steelGrades()) names.emplace_back(grade.name);
    throw std::invalid_argument(
        std::string(option) + ": " +
        filledIn(cliText("\"%s\" neni jakost plechu (%s)"), {text, joined(names)}));
}

void addMaterialsJson(nlohmann::ordered_json& answer, const MaterialChoice& materials,
                      const DesignRecord& record) {
    if (materials.cores) {
        answer["catalogue"] = {{"name", materials.cores->name},
                               {"version", materials.cores->version}};
    }
    if (materials.wires) {
        answer["wires"] = {{"table", materials.wires->table.name()},
                           {"version", materials.wires->table.version()},
                           {"windings", windingWireNames(*materials.wires, record)}};
    }
    if (materials.steel) {
        // The loss number and frequency come from the record, the others from the grade.
        answer["steel"] = {
            {"grade", materials.steel->name},          {"lossAt1T", materials.steel->lossAt1T},
            {"lossAt15T", materials.steel->lossAt15T}, {"density", materials.steel->density},
            {"lossNumber", record.lossNumber},         {"mainsFrequency", record.mainsFrequency}};
    }
}

std::string materialsLine(const MaterialChoice& materials, double lossNumber,
                          double mainsFrequency) {
    std::string line;
    const auto add = [&line](const std::string& piece) {
        line += (line.empty() ? "" : "; ") + piece;
    };
    if (materials.cores) add(cliText("jadra: ") + materials.cores->name);
    if (materials.wires) add(cliText("draty: ") + materials.wires->table.name());
    if (materials.steel) {
        // snprintf cuts a longer text to 159 characters and the terminator. Whatever cliText
        // returns for the format must keep the same conversions in the same order, as the
        // arguments are fixed.
        char text[160];
        std::snprintf(text, sizeof text,
                      cliText("plech: %s, %.2f W/kg pri 1.0 T a %.2f W/kg pri 1.5 T (50 Hz), %.2f "
                              "kg/dm3; ztratove cislo %.3f W/kg pri %.0f Hz"),
                      materials.steel->name, materials.steel->lossAt1T, materials.steel->lossAt15T,
                      materials.steel->density, lossNumber, mainsFrequency);
        add(text);
    }
    return line;
}

}  // namespace trafo
