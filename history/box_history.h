#pragma once
// One box across the recorded days: its values day by day in each test,
// and whether its failing there is new, recurring, relapsed or fixed.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "history/history_store.h"
#include "history/recurrence.h"

namespace vorna {

// A box on one test day, as the report recorded last that day that holds
// the box gives it.
struct BoxDay {
  std::string TestDate, Day, File, Unit;
  std::string Crew;  // of the report; empty when not known
  float LimitLow = 0, LimitHigh = 0, ValueScale = 1;
  // Channels 1..4 as read (unscaled); none where not known: the channels
  // that passed in a report of a history that kept failures only.
  std::array<std::optional<float>, 4> Values;
  unsigned FailingChannels = 0;  // bit i for channel i + 1 out of specification
};

// A box's days in one test, oldest first, and the label of its latest day.
struct BoxTestDays {
  std::string TestName;
  std::vector<BoxDay> Days;
  std::optional<RecurrenceLabel> Label;
};

struct BoxHistory {
  float Box = 0;
  std::vector<BoxTestDays> Tests;  // by test name
};

// The days of `box` in the dated reports `query` asks for. Throws
// HistoryError.
BoxHistory ReadBoxHistory(HistoryStore& store, float box, const ReportQuery& query);

struct BoxTestLabel {
  float Box = 0;
  std::string TestName;
  RecurrenceLabel Label = RecurrenceLabel::New;
};

// The labels of `boxes` in each test of the dated reports `query` asks
// for, each on the box's latest test day there: a box is tested on a day
// when a report of that day holds it (a report of a history that kept
// failures only holds the boxes it lists). Throws HistoryError.
std::vector<BoxTestLabel> RecurrenceLabels(HistoryStore& store, const ReportQuery& query,
                                           const std::vector<float>& boxes);

}  // namespace vorna
