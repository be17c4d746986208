// Rectangle helpers and the classic string functions.
#include <strings.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/user.h"

// Computes with rectangles whose right and bottom edges lie outside them, and formats, copies and
// compares C strings. The functions that combine rectangles rely on IsRectEmpty and write an empty
// result as all zeros. They finish reading their sources before storing, so the destination may be
// one of the sources. wsprintf hands its arguments to wvsprintf, which builds the text in a
// std::string, with appendNumber laying out the numbers, and copies it to the buffer at the end.
void SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (rect) *rect = RECT{left, top, right, bottom};
}

void SetRectEmpty(RECT* rect) {
  if (rect) *rect = RECT{};
}

void CopyRect(RECT* destination, const RECT* source) {
  if (destination && source) *destination = *source;
}

// Negative amounts shrink and may turn the rectangle inside out: {0,0,10,10} by -6 gives
// {6,6,4,4}, which IsRectEmpty reports as empty.
void InflateRect(RECT* rect, int dx, int dy) {
  if (!rect) return;
  rect->left -= dx;
  rect->top -= dy;
  rect->right += dx;
  rect->bottom += dy;
}

void OffsetRect(RECT* rect, int dx, int dy) {
  if (!rect) return;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
}

// Null, zero-sized and inside-out rectangles all count as empty.
BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

// Rectangles that only touch don't intersect: {0,0,10,10} and {10,0,20,10} share no width, so the
// result is zeroed and FALSE.
BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b) {
  if (!destination || !a || !b) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *destination = RECT{};
    return FALSE;
  }
  *destination = r;
  return TRUE;
}

// An empty source is left out, so its coordinates can't stretch the result.
BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b) {
  if (!destination || !a || !b) return FALSE;
  if (IsRectEmpty(a)) {
    *destination = IsRectEmpty(b) ? RECT{} : *b;
  } else if (IsRectEmpty(b)) {
    *destination = *a;
  } else {
    *destination = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                        std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(destination);
}

// Taking {6,0,20,10} from {0,0,10,10} overlaps in {6,0,10,10}, which spans the full height and
// meets the right side, so {0,0,6,10} is left. A bite from a corner or the middle leaves a
// unchanged.
BOOL SubtractRect(RECT* destination, const RECT* a, const RECT* b) {
  if (!destination || !a || !b) return FALSE;
  RECT r = *a;
  RECT overlap;
  if (IntersectRect(&overlap, a, b)) {
    // Only a cut across a whole side leaves a rectangle.
    if (overlap.top == r.top && overlap.bottom == r.bottom) {
      // If b covers a completely, left moves to the right edge and the result is empty.
      if (overlap.left == r.left) r.left = overlap.right;
      else if (overlap.right == r.right) r.right = overlap.left;
    } else if (overlap.left == r.left && overlap.right == r.right) {
      if (overlap.top == r.top) r.top = overlap.bottom;
      else if (overlap.bottom == r.bottom) r.bottom = overlap.top;
    }
  }
  *destination = IsRectEmpty(&r) ? RECT{} : r;
  return !IsRectEmpty(destination);
}

// With right and bottom excluded, a point on the shared edge of two neighbours belongs to just one
// of them.
BOOL PtInRect(const RECT* rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

// Compares coordinates only, so two empty rectangles with different edges are unequal. Null equals
// nothing, not even null.
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

namespace {

constexpr int kMaxFormatted = 1024;

// Takes the sign apart from the magnitude, so that padding can go between them. A precision of -1
// means none was given.
void appendNumber(std::string& out, unsigned long long magnitude, bool negative, int base, bool upper, bool left,
                  bool zero, int width, int precision) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string body;
  // Runs at least once, so zero still yields a digit.
  do {
    body.insert(body.begin(), digits[magnitude % static_cast<unsigned>(base)]);
    magnitude /= static_cast<unsigned>(base);
  } while (magnitude);
  // Precision counts digits without the sign: -5 with precision 3 becomes -005.
  if (precision >= 0 && static_cast<int>(body.size()) < precision) body.insert(0, precision - body.size(), '0');
  std::string sign = negative ? "-" : "";
  int pad = width - static_cast<int>(body.size() + sign.size());
  if (pad <= 0) {
    out += sign + body;
  } else if (left) {
    out += sign + body + std::string(static_cast<std::size_t>(pad), ' ');
  } else if (zero && precision < 0) {
    // The zeros follow the sign: -42 in width 5 gives -0042. Left alignment or a precision turns
    // zero padding off.
    out += sign + std::string(static_cast<std::size_t>(pad), '0') + body;
  } else {
    out += std::string(static_cast<std::size_t>(pad), ' ') + sign + body;
  }
}

}  // namespace

// The buffer must have room for the text and its terminator, at most kMaxFormatted + 1 bytes. A
// null buffer just yields the length.
int wvsprintf(LPSTR buffer, LPCSTR format, va_list args) {
  std::string out;
  for (const char* p = format; p && *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    ++p;
    bool left = false;
    bool zero = false;
    // Takes leading zeros as flags, so the width begins at the first other digit.
    for (; *p == '-' || *p == '0'; ++p) {
      if (*p == '-') left = true;
      else zero = true;
    }
    int width = 0;
    for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + (*p - '0');
    int precision = -1;
    if (*p == '.') {
      // A dot without digits means precision 0, which is not the same as none: %.s prints nothing.
      precision = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p) precision = precision * 10 + (*p - '0');
    }
    if (*p == 'l' || *p == 'L') ++p;  // every integer argument is 32 bits here
    switch (*p) {
      case 'd':
      case 'i': {
        // Widened before negating, because the smallest int has no positive counterpart in 32
        // bits.
        long long v = va_arg(args, int);
        appendNumber(out, static_cast<unsigned long long>(v < 0 ? -v : v), v < 0, 10, false, left, zero, width, precision);
        break;
      }
      case 'u':
        appendNumber(out, va_arg(args, unsigned), false, 10, false, left, zero, width, precision);
        break;
      case 'x':
      case 'X':
        appendNumber(out, va_arg(args, unsigned), false, 16, *p == 'X', left, zero, width, precision);
        break;
      case 'c': {
        std::string c(1, static_cast<char>(va_arg(args, int)));
        int pad = std::max(0, width - 1);
        out += left ? c + std::string(static_cast<std::size_t>(pad), ' ') : std::string(static_cast<std::size_t>(pad), ' ') + c;
        break;
      }
      case 's': {
        const char* s = va_arg(args, const char*);
        std::string text = s ? s : "(null)";
        // The cut comes before the padding: %5.3s of "abcdef" gives two spaces and "abc".
        if (precision >= 0 && static_cast<int>(text.size()) > precision) text.resize(static_cast<std::size_t>(precision));
        int pad = std::max(0, width - static_cast<int>(text.size()));
        out += left ? text + std::string(static_cast<std::size_t>(pad), ' ') : std::string(static_cast<std::size_t>(pad), ' ') + text;
        break;
      }
      case '%':
        out += '%';
        break;
      case '\0':
        // The format ended right after a percent sign or its options. Stepping back lets the
        // loop's increment land on the terminator, not past it.
        --p;
        break;
      default:
        // An unknown letter is printed without its percent sign and takes no argument, so the next
        // specifier reads the one meant for it.
        out += *p;
        break;
    }
  }
  if (out.size() > static_cast<std::size_t>(kMaxFormatted)) out.resize(kMaxFormatted);
  if (buffer) std::memcpy(buffer, out.c_str(), out.size() + 1);
  return static_cast<int>(out.size());
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  int n = wvsprintf(buffer, format, args);
  va_end(args);
  return n;
}

LPSTR lstrcpy(LPSTR destination, LPCSTR source) {
  if (!destination) return destination;
  // The caller must provide enough room, and the two strings may not overlap.
  std::strcpy(destination, source ? source : "");
  return destination;
}

LPSTR lstrcat(LPSTR destination, LPCSTR source) {
  if (!destination) return destination;
  std::strcat(destination, source ? source : "");
  return destination;
}

int lstrlen(LPCSTR text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// Null compares equal to an empty string. Only the sign of the result has meaning.
int lstrcmp(LPCSTR a, LPCSTR b) { return std::strcmp(a ? a : "", b ? b : ""); }

int lstrcmpi(LPCSTR a, LPCSTR b) { return strcasecmp(a ? a : "", b ? b : ""); }
