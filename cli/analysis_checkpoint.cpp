/*
 * An empty hook: it takes each read report's path and ignores it.
 */
#include "cli/analysis_checkpoint.h"

namespace vorna {

void ReportRead(const std::string&) {}

}  // namespace vorna
