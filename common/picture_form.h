// Numbers and texts written through a picture template ("###.##", "\  \").
#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvor::common {

using PictureValue = std::variant<double, std::string>;

// Fills the template's fields in order with the values and returns the text
// written, including the template text after the last filled field. More
// values than fields start the template over. A number for a text field or a
// text for a numeric field throws Failure(13) "Type mismatch"; values for a
// template without fields throw Failure(5) "Illegal function call"; a number
// that is not finite throws Failure(6) "Overflow".
std::string picture_form(std::string_view picture, const std::vector<PictureValue>& values);

}  // namespace kelvor::common
