/*
 * Moves settings between a window's edit boxes and a Settings record by walking the fields edited
 * in that window and reaching each field through its member pointer.
 */
#include "app/settings_boxes_win.h"

#include "numbers/number_text.h"
#include "settings/settings_field_text.h"
#include "win/window_text_win.h"

namespace vorna {

void FillSettingsBoxes(HWND window, EditedIn which, const Settings& record) {
  for (const SettingsField* field : FieldsEditedIn(which)) {
    // Integer fields are widened to double so that one number-text routine serves both kinds.
    std::string text = field->kind == FieldKind::Integer
                           ? NumberText(static_cast<double>(record.*field->integer))
                           : NumberText(record.*field->number);
    SetDlgItemTextA(window, field->boxId, text.c_str());
  }
}

void ReadSettingsBoxes(HWND window, EditedIn which, Settings& record) {
  for (const SettingsField* field : FieldsEditedIn(which)) {
    SetFieldFromText(record, *field, WindowText(GetDlgItem(window, field->boxId)));
  }
}

}  // namespace vorna
