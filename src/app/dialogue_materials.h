// The cores and wires the dialogue offers when `trafo --catalogue` or `--wires` chooses them:
// only what its screens have room for, the core table's 40 entries and the 66 wires of the
// 1992 table, with names and ratings as wide as its columns.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/wire_tables.h"
#include "design/core_catalogue.h"
#include "design/wire_catalogue.h"
#include "dialogue/report_stream.h"

namespace trafo {

struct DialogueMaterials {
    std::shared_ptr<const CoreCatalogue> cores;   // none: the stored catalogue
    std::shared_ptr<const NamedWireTable> wires;  // none: the stored table

    const CoreCatalogue* coreCatalogue() const { return cores ? cores.get() : nullptr; }
    const WireTable* wireTable() const { return wires ? &wires->table : nullptr; }
    // The report's naming of the table's wires; empty for the stored table.
    std::function<ReportMaterials(const DesignRecord&)> reportMaterials() const;
};

// The core table's room: its two columns of 20 (a name of 12 characters and a rated power
// below 1000 W on the left, 11 and 100000 W on the right); the wires of the stored table.
inline constexpr int kDialogueCoreLimit = 40;
inline constexpr int kDialogueWireLimit = kWireCount;

// The catalogue (a name or a file) and the wire table (a name or a file) as typed; each name
// of the catalogue is padded with blanks to the width the stored ones have in its column. Throws
// std::invalid_argument naming the option and the limit for what does not fit, or the file's
// fault for a file refused.
DialogueMaterials dialogueMaterialsOf(const std::optional<std::string>& catalogue,
                                      const std::optional<std::string>& wires);

}  // namespace trafo
