#pragma once
// Whether a box's failing in a test is new, keeps coming back or is
// mended: one label from its test days in order.

#include <optional>
#include <string_view>
#include <vector>

namespace vorna {

enum class RecurrenceLabel { New, Recurring, Relapsed, Fixed };

// The label on the latest of `failedOnTestDays` (one entry per day the box
// was tested, oldest first, true when it failed):
//   New: fails, never failed before;  Recurring: fails, failed on the
//   previous test day;  Relapsed: fails, passed on the previous test day,
//   failed before that;  Fixed: passes, failed on the previous test day.
// Nothing otherwise.
std::optional<RecurrenceLabel> RecurrenceLabelOf(const std::vector<bool>& failedOnTestDays);

// "new", "recurring", "relapsed", "fixed".
std::string_view RecurrenceLabelName(RecurrenceLabel label);

}  // namespace vorna
