#pragma once
// A disc as plain text on the clipboard.
#include "database/records.h"
#include "platform/types.h"

void copyDiscToClipboard(HWND owner, const DiscRecord& disc);
