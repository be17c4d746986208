#pragma once
// Export of the whole database to one file, in the order of the browser's list (by artist, then
// title), in the format the user picks in the Save As dialog: comma-separated values, a text
// listing or the program's own .vrn format, which the import reads back. Every line ends with
// CR LF.
#include <string>

#include "database/records.h"
#include "platform/types.h"

enum class ExportFormat { Csv, Text, Vrn };

// Filter 1 is comma-separated, 2 the text listing, anything else .vrn. The file name's extension
// plays no part.
ExportFormat exportFormatOfFilter(DWORD filterIndex);

// Loads string resource id into buffer (size bytes) as a file dialog's filter list: the text's
// last character is its separator, and every occurrence of it becomes a zero byte.
void loadFilterList(UINT id, char* buffer, int size);

// Appends disc as format writes it.
//   Csv:  artist,title,trackCount,length,name,mm:ss,...,name,mm:ss CR LF. A field holding a comma,
//         a quote or a line break is quoted, its quotes doubled; other fields are written bare.
//   Text: artist, title, trackCount and length on lines of their own, then one line per track:
//         the name, padded with spaces to 38 characters, and mm:ss; an empty line after the last.
//   Vrn:  artist, title, one line per track name, an empty line.
// The length is the disc's lengthText, "00:00" when empty; a track's time is its length in
// frames as minutes (4500 frames) and seconds (75 frames), minutes unbounded.
void appendExportedDisc(std::string& out, const DiscRecord& disc, ExportFormat format);

// The browser's Export button (owner: the browser, whose list gives the order). Asks for a file
// with GetSaveFileName (title "Export Database", filters of string 1); creates or replaces it
// and writes every disc. "Unable to create export file" (no owner) when it can't be created.
// Leaves editDisc and selectedPosition holding the last disc exported. Write errors are not
// reported.
void exportDatabase(HWND owner);
