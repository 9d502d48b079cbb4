/*
 * Turns a box's pass or fail record over its test days, oldest first, into one label by reading
 * the latest day, the day before it and, only when needed, every earlier day.
 */
#include "history/recurrence.h"

#include <algorithm>

namespace vorna {

std::optional<RecurrenceLabel> RecurrenceLabelOf(const std::vector<bool>& failedOnTestDays) {
  const std::size_t days = failedOnTestDays.size();
  if (days == 0) return std::nullopt;
  const bool latest = failedOnTestDays[days - 1];
  // With one day there is no previous one: a failure is New and a pass gets no label.
  if (days == 1) return latest ? std::optional(RecurrenceLabel::New) : std::nullopt;
  const bool previous = failedOnTestDays[days - 2];
  if (!latest) return previous ? std::optional(RecurrenceLabel::Fixed) : std::nullopt;
  if (previous) return RecurrenceLabel::Recurring;
  // Searches every day except the last two, so {true, false, true} finds a failure and gives
  // Relapsed, while {false, false, true} gives New.
  const bool failedBefore =
      std::find(failedOnTestDays.begin(), failedOnTestDays.end() - 2, true) != failedOnTestDays.end() - 2;
  return failedBefore ? RecurrenceLabel::Relapsed : RecurrenceLabel::New;
}

std::string_view RecurrenceLabelName(RecurrenceLabel label) {
  switch (label) {
    case RecurrenceLabel::New: return "new";
    case RecurrenceLabel::Recurring: return "recurring";
    case RecurrenceLabel::Relapsed: return "relapsed";
    case RecurrenceLabel::Fixed: return "fixed";
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

}  // namespace vorna
