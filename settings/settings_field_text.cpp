/*
 * Sets one settings field from a text. FindSettingsField finds the field's table row by name, and
 * the row's member pointer, chosen by its kind, reaches the record's member. SetFieldFromText
 * stores the plain TextNumber reading. SetFieldFromWholeText first checks that the text is a whole
 * finite number the field can hold, and leaves the record untouched when it is not.
 */
#include "settings/settings_field_text.h"

#include <cmath>
#include <optional>
#include <string>

#include "numbers/number_text.h"
#include "numbers/rounding.h"

namespace vorna {
namespace {

// The least magnitude that rounds to an infinite float: halfway between the
// largest float and 2^128.
constexpr double kFloatOverflow = 0x1.ffffffp+127;

}  // namespace

const SettingsField* FindSettingsField(std::string_view name) {
  for (const SettingsField& field : SettingsFieldTable()) {
    if (name == field.name) return &field;
  }
  return nullptr;
}

void SetFieldFromText(Settings& record, const SettingsField& field, std::string_view text) {
  switch (field.kind) {
    case FieldKind::Folder:
      record.*field.folder = FolderFieldOf(std::string(text));
      break;
    case FieldKind::Float:
      record.*field.number = static_cast<float>(TextNumber(text));
      break;
    case FieldKind::Integer:
      record.*field.integer = NearestInt32(TextNumber(text));
      break;
  }
}

bool SetFieldFromWholeText(Settings& record, const SettingsField& field, std::string_view text) {
  if (field.kind == FieldKind::Folder) {
    SetFieldFromText(record, field, text);
    return true;
  }
  const std::optional<double> value = WholeTextNumber(text);
  if (!value) return false;
  if (field.kind == FieldKind::Float) {
    // The bound is where rounding to float starts to give infinity, so 3.4e38 is kept and 3.5e38
    // is refused.
    if (std::fabs(*value) >= kFloatOverflow) return false;
    record.*field.number = static_cast<float>(*value);
  } else {
    const double nearest = std::nearbyint(*value);  // halves to even, as NearestInt32
    // The range check uses the same halves-to-even rounding, so 2147483647.5 rounds to 2147483648
    // and is refused before NearestInt32 gets it.
    if (nearest < -2147483648.0 || nearest > 2147483647.0) return false;
    record.*field.integer = NearestInt32(*value);
  }
  return true;
}

}  // namespace vorna
