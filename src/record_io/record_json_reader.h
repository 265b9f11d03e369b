// The design record (and its bill of materials) read back from the JSON that recordToJson and
// billToJson write: what `trafo design` prints, or one entry of the explorer's designs.
//
// Every field the writer writes is restored as it was written, numbers to the bit (a number is
// written as the shortest text that reads back as the same double). Beyond them the record
// holds zeros, as at start-up: the winding slots past floor(secondaryCount), and core.ratedPower,
// which the design pass never copies into the record. So a record the design pass produced
// reads back equal to itself, with two exceptions the writer makes: a number that is not finite
// is written as null and reads back as a quiet NaN, and with a secondaryCount below 0 (or not a
// number) no winding is written at all.
#pragma once

#include <optional>
#include <string_view>

#include "design/bill_of_materials.h"
#include "design/design_record.h"
#include "record_io/json_document.h"
#include "record_io/record_json_error.h"

namespace trafo {

struct DesignDocument {
    DesignRecord record;
    std::optional<BillOfMaterials> bill;  // when the document has one
};

// The record's fields, and `bill` when present. The members trafo design and the explorer write
// beside them (`outcome`, `mainsTolerance`, `explore`) are passed over; any other member, a
// missing field, a value of the wrong type, a number out of the double's range or a windings
// array of another length than secondaryCount asks for throws RecordJsonError naming the field.
DesignDocument readDesignJson(std::string_view text);
DesignDocument readDesignJson(const JsonValue& document);

// The record alone, from the same documents.
DesignRecord readRecordJson(std::string_view text);

}  // namespace trafo
