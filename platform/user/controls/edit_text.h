#pragma once
// The single-line edit control's text and selection, apart from any window so that the editing
// rules can be tested on their own.
//
// Positions are character indexes 0..size(). The selection runs between the anchor and the caret
// (the caret is where Shift+arrows move). Every change that inserts text obeys two bounds: the
// character limit (EM_LIMITTEXT) and, unless the field scrolls, the field's width in pixels: a
// character that would make the text wider than the field is refused, as typing stopped at the
// field's edge in the classic control.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::user::edit {

// Width in pixels of a piece of text in the field's font.
using Measure = std::function<int(std::string_view)>;

class EditText {
 public:
  static constexpr int kDefaultLimit = 30000;
  static constexpr int kNoWidthBound = -1;

  explicit EditText(Measure measure = {}) : measure_(std::move(measure)) {}

  const std::string& text() const { return text_; }
  int caret() const { return caret_; }
  int anchor() const { return anchor_; }
  // Ordered selection [first, second).
  std::pair<int, int> selection() const;
  bool hasSelection() const { return caret_ != anchor_; }
  std::string selectedText() const;

  // Replaces the whole text without bounds (WM_SETTEXT): the program may set longer text than the
  // user could type. The caret goes to the start, nothing selected.
  void setText(std::string_view text);
  // 0 means the default (large) limit. Text already longer is kept.
  void setLimit(int limit) { limit_ = limit > 0 ? limit : kDefaultLimit; }
  int limit() const { return limit_; }
  // The field's inner width in pixels, or kNoWidthBound when the field scrolls.
  void setWidthBound(int pixels) { widthBound_ = pixels; }

  // EM_SETSEL: out-of-range values are clamped; end -1 means the end of the text. The caret
  // goes to end.
  void setSelection(int start, int end);
  // Replaces the selection with as much of s as the bounds allow; line breaks end the insert.
  // Returns true when the text changed.
  bool replaceSelection(std::string_view s);
  // Backspace: deletes the selection, else the character before the caret.
  bool backspace();
  // Delete: deletes the selection, else the character after the caret.
  bool deleteForward();
  // Caret moves. With extend, the anchor stays (Shift held); without, the selection collapses
  // (Left/Right on a selection go to its near edge).
  void moveLeft(bool extend);
  void moveRight(bool extend);
  void moveHome(bool extend);
  void moveEnd(bool extend);
  // Mouse: caret to the character boundary nearest x pixels from the text's start.
  void moveToPoint(int x, bool extend);
  // x of a character boundary, pixels from the text's start.
  int xOf(int index) const;

 private:
  bool fits(const std::string& candidate) const;
  void moveTo(int index, bool extend);

  Measure measure_;
  std::string text_;
  int caret_ = 0;
  int anchor_ = 0;
  int limit_ = kDefaultLimit;
  int widthBound_ = kNoWidthBound;
};

}  // namespace platform::user::edit
