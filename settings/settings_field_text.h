#pragma once
// One settings field set from a text, as a box of either window is read
// back: the text-number rule, rounded to float, or to the nearest integer
// (halves to even) for the bar count. The command line's "--set NAME=VALUE"
// takes the same reading, checked.

#include <string_view>

#include "settings/settings_record.h"

namespace vorna {

// The field of the table with exactly this name (case-sensitive); null
// when there is none.
const SettingsField* FindSettingsField(std::string_view name);

// Sets `field` of `record` from `text` without any check: a number field
// takes TextNumber(text) (0 when the text holds no number), a folder field
// the text as it would be stored (FolderFieldOf).
void SetFieldFromText(Settings& record, const SettingsField& field, std::string_view text);

// Sets `field` as SetFieldFromText does, but a number field only from a
// text that is wholly one finite number (WholeTextNumber) that the field
// can hold: a float field's value must stay finite once rounded to float,
// the bar count's nearest integer (halves to even) must fit 32 bits. False,
// the record untouched, when the text does not fit. A folder field takes
// any text.
bool SetFieldFromWholeText(Settings& record, const SettingsField& field, std::string_view text);

}  // namespace vorna
