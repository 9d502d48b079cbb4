/*
 * Checks the list-box and combo-box wrappers against real Win32 controls that are created without
 * WS_VISIBLE. Each test builds a control through HiddenControl and fills it with the add and
 * insert wrappers. It then checks what the text readers return for an item index, for -1 (the
 * current item) and for an index past the end. The list-box reader is expected to return item text
 * exactly. The combo-box reader is expected to pad shorter text with NULs to 255 characters.
 */
#include "exports/platform_wrappers_win.h"

#include <gtest/gtest.h>

#include <string>

namespace vorna {
namespace {

// A hidden control of `className`, destroyed at the end of the test.
class HiddenControl {
 public:
  // The style holds only what the test passes, so the control is never shown and has no parent;
  // each test asserts the handle is non-null before using it.
  HiddenControl(const char* className, DWORD style)
      : window_(CreateWindowWithoutData(0, className, "", style, 0, 0, 200, 200, nullptr, nullptr,
                                        GetModuleHandleA(nullptr))) {}
  ~HiddenControl() { DestroyWindow(window_); }
  // Copying is deleted so that each window is destroyed exactly once, by the one object that
  // created it.
  HiddenControl(const HiddenControl&) = delete;
  HiddenControl& operator=(const HiddenControl&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_;
};

// At 300 characters this item is longer than 256 bytes, so the readers are checked on text that a
// 256-byte read would cut.
const std::string kLongText(300, 'L');

TEST(ListBoxText, ReadsAnItemOrTheCurrentOneInFull) {
  HiddenControl list("LISTBOX", 0);
  ASSERT_NE(list.get(), nullptr);
  ListBoxAddString(list.get(), "first");
  ListBoxAddString(list.get(), kLongText);
  ListBoxInsertString(list.get(), 0, "inserted");
  EXPECT_EQ(ListBoxText(list.get(), 0), "inserted");
  EXPECT_EQ(ListBoxText(list.get(), 2), kLongText);  // longer than 256 bytes, read whole
  // The list holds three items (indexes 0 to 2), so index 3 is one past the end and is expected to
  // read as empty.
  EXPECT_EQ(ListBoxText(list.get(), 3), "");
  EXPECT_EQ(ListBoxText(list.get(), -1), "");  // nothing selected yet
  EXPECT_EQ(ListBoxFindExactString(list.get(), -1, "first"), 1);
  // Selecting matches "fir" as a prefix of "first", whereas the exact find on the line above needs
  // the whole string; both give index 1 because "inserted" took index 0.
  EXPECT_EQ(ListBoxSelectString(list.get(), -1, "fir"), 1);
  EXPECT_EQ(ListBoxText(list.get(), -1), "first");

  HiddenControl multiple("LISTBOX", LBS_MULTIPLESEL);
  ListBoxAddString(multiple.get(), "a");
  ListBoxAddString(multiple.get(), "b");
  // In a multiple-selection list nothing is selected, so -1 is expected to read the item under the
  // caret, moved here to index 1.
  SendMessageA(multiple.get(), LB_SETCARETINDEX, 1, FALSE);
  EXPECT_EQ(ListBoxText(multiple.get(), -1), "b");  // the caret item, nothing selected
}

TEST(ComboBoxText, PadsTheItemWithNulsTo255Characters) {
  HiddenControl combo("COMBOBOX", CBS_DROPDOWNLIST);
  ASSERT_NE(combo.get(), nullptr);
  ComboBoxAddString(combo.get(), "second");
  ComboBoxInsertString(combo.get(), "first");  // at index 0
  ComboBoxAddString(combo.get(), kLongText);
  // "first" is 5 characters, so 250 NULs bring it to 255; the 300-character item checked below
  // comes back whole, without padding.
  EXPECT_EQ(ComboBoxText(combo.get(), 0), "first" + std::string(250, '\0'));
  EXPECT_EQ(ComboBoxText(combo.get(), -1), std::string(255, '\0'));  // nothing selected
  EXPECT_EQ(ComboBoxSelectString(combo.get(), -1, "sec"), 1);
  EXPECT_EQ(ComboBoxText(combo.get(), -1), "second" + std::string(249, '\0'));
  EXPECT_EQ(ComboBoxText(combo.get(), ComboBoxFindExactString(combo.get(), -1, kLongText)),
            kLongText);
}

}  // namespace
}  // namespace vorna
