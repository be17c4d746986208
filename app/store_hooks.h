#pragma once
// The store knows no windows: this connects it to them. Its failures become message boxes, and
// what it changes (the first disc saved, a deletion) refreshes the menu, the main window and the
// browser. Start-up calls it before the store's first operation.
void connectStoreToWindows();
