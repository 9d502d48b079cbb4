#pragma once
// The JSON document of a run (its Schema is docs/vorna-analyse.schema.json)
// and its text, with every float as the shortest text that reads back to
// the same single-precision value.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/file_report.h"
#include "cli/run_summary.h"

namespace vorna {

// A JSON document of the command line: members in the order written, and
// numbers of the system's single precision held as floats, so that a value
// reaches its text without passing through another type.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// {"program", "reports", "boxes", "summary"} for the run. Texts are UTF-8
// (see TextAsUtf8); the numbers of a report that was not analysed are null.
Json RunDocument(const std::vector<FileReport>& reports, const RunSummary& summary);

// `document` as indented text ending in a line feed. A floating-point
// number is written as ShortestFloatText of its single-precision value;
// one that is not finite as null.
std::string JsonText(const Json& document);
// `value` as JsonText writes it at nesting depth `depth` (its inner lines
// indented for that depth), without a line feed after it.
std::string JsonTextAt(const Json& value, int depth);

}  // namespace vorna
