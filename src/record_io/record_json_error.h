// What reading a design's JSON throws: the document is not JSON, or a field is missing, of the
// wrong type, or out of range.
#pragma once

#include <stdexcept>
#include <string>

namespace trafo {

class RecordJsonError : public std::runtime_error {
  public:
    // `field` is the path of the field at fault ("windings[2].turns"); empty when the text is not
    // JSON at all, and the message then says where it stops being JSON.
    RecordJsonError(std::string field, const std::string& message)
        : std::runtime_error(field.empty() ? message : field + ": " + message),
          field_(std::move(field)) {}

    const std::string& field() const { return field_; }

  private:
    std::string field_;
};

}  // namespace trafo
