#pragma once
// The rows of a list box as its owner would read them back, one string a row.
#include <string>
#include <vector>

#include "platform/user.h"

inline std::vector<std::string> listRows(HWND list) {
  std::vector<std::string> rows;
  const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = {};
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.emplace_back(text);
  }
  return rows;
}
