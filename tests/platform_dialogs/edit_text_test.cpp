// Editing rules of the single-line edit control, without a window.
#include <gtest/gtest.h>

#include "user/controls/edit_text.h"

using platform::user::edit::EditText;

namespace {

// Every character 7 pixels wide: the field's width bound becomes a character count.
EditText makeField(int widthChars = EditText::kNoWidthBound) {
  // A fixed measure stands in for a real font, so the expected results depend on arithmetic alone:
  // makeField(5) gives a bound of 35 pixels, exactly five characters.
  EditText field([](std::string_view s) { return static_cast<int>(s.size()) * 7; });
  if (widthChars != EditText::kNoWidthBound) field.setWidthBound(widthChars * 7);
  return field;
}

TEST(EditText, TypingStopsAtTheLimitAndAtTheFieldsWidth) {
  EditText limited = makeField();
  limited.setLimit(2);
  EXPECT_TRUE(limited.replaceSelection("98"));
  // "98" already uses up the limit of 2, so no character fits and the call reports false without
  // touching the text.
  EXPECT_FALSE(limited.replaceSelection("7"));
  EXPECT_EQ(limited.text(), "98");

  EditText narrow = makeField(5);
  EXPECT_TRUE(narrow.replaceSelection("abcdefgh"));  // a paste takes what fits
  EXPECT_EQ(narrow.text(), "abcde");
  EXPECT_EQ(narrow.caret(), 5);
  narrow.moveHome(false);
  // The bound covers the whole text, not the part behind the caret. With the caret at 0, "abcde"
  // still takes 35 of 35 pixels.
  EXPECT_FALSE(narrow.replaceSelection("x"));  // full: nothing inserted in the middle either

  // Replacing a selection frees room first.
  narrow.setSelection(1, 3);
  // Dropping "bc" leaves 21 of 35 pixels in use, so 14 remain. The result is true although "Z" is
  // lost: true means the text changed, not that the whole insertion was taken.
  EXPECT_TRUE(narrow.replaceSelection("XYZ"));
  EXPECT_EQ(narrow.text(), "aXYde");  // "bc" out, only two of three fit
}

TEST(EditText, ProgramTextIsNotBoundedButUserTypingIs) {
  EditText field = makeField(3);
  // These 21 characters measure 147 pixels against a bound of 21. setText accepts them and puts
  // the caret at 0, which is why moveEnd has to come before the typing below.
  field.setText("longer than the field");
  EXPECT_EQ(field.text(), "longer than the field");
  EXPECT_EQ(field.caret(), 0);
  field.moveEnd(false);
  EXPECT_FALSE(field.replaceSelection("!"));
  // Deleting must keep working on a text that is already over the bound, otherwise the user could
  // never shorten it.
  EXPECT_TRUE(field.backspace());
  EXPECT_EQ(field.text(), "longer than the fiel");
}

TEST(EditText, SelectionKeysAndDeletion) {
  struct Case {
    const char* name;
    void (*act)(EditText&);
    const char* text;
    int first, second, caret;
  };
  // Each case starts from "hello" with the caret at 5. first and second are the selection's ends
  // in ascending order; the caret is listed separately because it may sit at either end, as in the
  // first case, where it is at 3 in the selection 3 to 5. The lambdas capture nothing, so they
  // convert to plain function pointers.
  const Case cases[] = {
      {"shift+left twice from the end", [](EditText& f) { f.moveLeft(true); f.moveLeft(true); }, "hello", 3, 5, 3},
      {"left collapses to the near edge", [](EditText& f) { f.setSelection(1, 4); f.moveLeft(false); }, "hello", 1, 1, 1},
      {"right collapses to the far edge", [](EditText& f) { f.setSelection(4, 1); f.moveRight(false); }, "hello", 4, 4, 4},
      {"shift+home selects to the start", [](EditText& f) { f.moveLeft(false); f.moveHome(true); }, "hello", 0, 4, 0},
      {"backspace at the start does nothing", [](EditText& f) { f.moveHome(false); f.backspace(); }, "hello", 0, 0, 0},
      {"delete at the end does nothing", [](EditText& f) { f.deleteForward(); }, "hello", 5, 5, 5},
      {"delete removes the next character", [](EditText& f) { f.moveHome(false); f.deleteForward(); }, "ello", 0, 0, 0},
      {"backspace removes the selection", [](EditText& f) { f.setSelection(1, 3); f.backspace(); }, "hlo", 1, 1, 1},
      {"select all with 0, -1", [](EditText& f) { f.setSelection(0, -1); }, "hello", 0, 5, 5},
      {"out of range is clamped", [](EditText& f) { f.setSelection(2, 99); }, "hello", 2, 5, 5},
      {"typing over select-all", [](EditText& f) { f.setSelection(0, -1); f.replaceSelection("x"); }, "x", 1, 1, 1},
      {"a line break ends a paste", [](EditText& f) { f.replaceSelection("!\r\nmore"); }, "hello!", 6, 6, 6},
  };
  for (const Case& c : cases) {
    EditText field = makeField();
    // Typed rather than set with setText, because typing leaves the caret after the last character
    // and the cases count on that.
    field.replaceSelection("hello");
    c.act(field);
    EXPECT_EQ(field.text(), c.text) << c.name;
    EXPECT_EQ(field.selection(), std::make_pair(c.first, c.second)) << c.name;
    EXPECT_EQ(field.caret(), c.caret) << c.name;
  }
}

TEST(EditText, MouseGoesToTheNearestBoundary) {
  EditText field = makeField();
  field.replaceSelection("abcd");
  // 10 is 3 pixels from the boundary at 7 and 4 from the one at 14, so the caret lands after one
  // character.
  field.moveToPoint(10, false);  // between 7 and 14, nearer 7
  EXPECT_EQ(field.caret(), 1);
  // True keeps the anchor at 1, where the previous click put it, and moves only the caret to 2.
  field.moveToPoint(11, true);  // nearer 14: drag extends
  EXPECT_EQ(field.selection(), std::make_pair(1, 2));
  field.moveToPoint(500, false);
  EXPECT_EQ(field.caret(), 4);
  field.moveToPoint(-20, false);
  EXPECT_EQ(field.caret(), 0);
}

}  // namespace
