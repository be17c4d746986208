/*
 * Holds the text, caret and selection of a one-line field and applies the editing rules without
 * touching a window. The selection is the span between anchor_ and caret_; equal values mean there
 * is none. Insertions pass through replaceSelection, which asks fits about the length limit and
 * width bound, while moves go through moveTo, which keeps the caret within the text.
 */
#include "user/controls/edit_text.h"

#include <algorithm>

namespace platform::user::edit {

// The caret may lie on either side of the anchor, so the ends are put in order here.
std::pair<int, int> EditText::selection() const { return {std::min(caret_, anchor_), std::max(caret_, anchor_)}; }

std::string EditText::selectedText() const {
  auto [first, last] = selection();
  return text_.substr(static_cast<size_t>(first), static_cast<size_t>(last - first));
}

void EditText::setText(std::string_view text) {
  text_.assign(text);
  caret_ = anchor_ = 0;
}

void EditText::setSelection(int start, int end) {
  int size = static_cast<int>(text_.size());
  // A negative position stands for the end: for "hello", (0, -1) puts the anchor at 0 and the
  // caret at 5.
  if (end < 0) end = size;
  if (start < 0) start = size;
  anchor_ = std::clamp(start, 0, size);
  caret_ = std::clamp(end, 0, size);
}

bool EditText::fits(const std::string& candidate) const {
  if (static_cast<int>(candidate.size()) > limit_) return false;
  // Without a bound or a measuring function just the length counts.
  if (widthBound_ == kNoWidthBound || !measure_) return true;
  return measure_(candidate) <= widthBound_;
}

bool EditText::replaceSelection(std::string_view s) {
  auto [first, last] = selection();
  // Only the first line of s is used, as the field has one line.
  size_t lineEnd = s.find_first_of("\r\n");
  if (lineEnd != std::string_view::npos) s = s.substr(0, lineEnd);
  std::string head = text_.substr(0, static_cast<size_t>(first));
  std::string tail = text_.substr(static_cast<size_t>(last));
  // Take characters one at a time, as typing would, until one no longer fits.
  std::string inserted;
  for (char c : s) {
    if (c == '\0') break;
    std::string candidate = head + inserted + c + tail;
    if (!fits(candidate)) break;
    inserted += c;
  }
  bool removed = first != last;
  // A selection is removed even when none of the new text fits; false means that nothing changed.
  if (!removed && inserted.empty()) return false;
  text_ = head + inserted + tail;
  caret_ = anchor_ = first + static_cast<int>(inserted.size());
  return true;
}

bool EditText::backspace() {
  if (hasSelection()) return replaceSelection({});
  if (caret_ == 0) return false;
  text_.erase(static_cast<size_t>(caret_ - 1), 1);
  caret_ = anchor_ = caret_ - 1;
  return true;
}

bool EditText::deleteForward() {
  if (hasSelection()) return replaceSelection({});
  if (caret_ >= static_cast<int>(text_.size())) return false;
  text_.erase(static_cast<size_t>(caret_), 1);
  return true;
}

void EditText::moveTo(int index, bool extend) {
  caret_ = std::clamp(index, 0, static_cast<int>(text_.size()));
  if (!extend) anchor_ = caret_;
}

void EditText::moveLeft(bool extend) {
  // A plain arrow key with a selection collapses it to that side and does not step further.
  if (!extend && hasSelection()) return moveTo(selection().first, false);
  moveTo(caret_ - 1, extend);
}

void EditText::moveRight(bool extend) {
  if (!extend && hasSelection()) return moveTo(selection().second, false);
  moveTo(caret_ + 1, extend);
}

void EditText::moveHome(bool extend) { moveTo(0, extend); }
void EditText::moveEnd(bool extend) { moveTo(static_cast<int>(text_.size()), extend); }

int EditText::xOf(int index) const {
  if (!measure_ || index <= 0) return 0;
  // Measures the whole prefix, and an index past the end counts as the end.
  return measure_(std::string_view(text_).substr(0, static_cast<size_t>(std::min<int>(index, text_.size()))));
}

void EditText::moveToPoint(int x, bool extend) {
  int size = static_cast<int>(text_.size());
  int best = 0;
  int bestDistance = x < 0 ? -x : x;
  for (int i = 1; i <= size; ++i) {
    int distance = xOf(i) - x;
    if (distance < 0) distance = -distance;
    // Picks the nearest gap between characters; a tie keeps the left one. With characters 10
    // pixels wide, x = 15 gives position 1 and x = 16 gives position 2.
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  moveTo(best, extend);
}

}  // namespace platform::user::edit
