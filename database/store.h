#pragma once
// The store: the one place that reads and changes vorn.idx and vorn.dat in the data directory.
//
// Every operation opens both files, does its work and closes them again before it returns, so
// nothing stays open between two messages and the data directory may change between any two
// operations. Failures are shown in message boxes with no owner, caption "Vorn", exclamation
// icon and OK; the store never beeps.
//
// Other processes on the same database wait: each operation holds an advisory lock on the file
// "vorn.lck" in the data directory from openDatabase to closeDatabase. The database files are
// never opened through a symbolic link. Files that may only be read still open, read-only: the
// player then plays and finds its discs, and whatever would write says once that the database is
// read-only. A write that fails (a full disk, an I/O error) is undone, so the files stay as they
// were before the operation, and reported once.
//
// Counts in the files are never trusted: the number of discs is the number of whole entries that
// the index file holds (its count word is rewritten on every change), and a record header's track
// and order counts are limited to 0..99. A damaged record is read as far as it goes.
#include <cstdint>
#include <cstdio>
#include <string>

#include "database/records.h"

// Shown when saving, deleting or importing finds the database read-only.
constexpr char readOnlyMessage[] = "The database is read-only: changes can't be saved";

// Room for a path built by makeDataPath: 128 characters and the terminator.
constexpr int pathBufferSize = 129;

// The data directory, ending with "/". Read at start-up from the `datafile` setting (at most 128
// characters); when empty, the first path built for the data directory fills it (see
// makeDataPath). Changed only by the configuration dialog.
extern char dataPath[130];

// The two stream handles; open only between openDatabase and closeDatabase.
extern std::FILE* indexFile;
extern std::FILE* dataFile;

// The record-header buffer of lookupDisc, loadDiscAt and saveEditDisc. Disc recognition clears
// it before each lookup.
extern DataHeader recordHeader;

// The store knows no windows: the program installs what its failures and changes do on screen.
// Shows a failure to the user (a message box with no owner, caption "Vorn", exclamation icon and
// OK). Until the program installs it, failures are written to standard error.
extern void (*showStoreFailure)(const char* text);
// Called when the first disc is saved into an empty database, so that the owner of the menu can
// make the database commands available. Null until the main window installs it.
extern void (*refreshMenuAvailability)();
// Called after a deletion removed the record of the disc in the drive (currentDisc is now an
// unknown disc), so that its track list and title follow. Skipped while null.
extern void (*refreshDriveDisc)();
// Called after every completed deletion, so that a list of the database's discs refills itself.
// Skipped while null.
extern void (*refreshDiscList)();

enum class PathBase { DataDirectory, ProgramDirectory };

// Fills target (room for pathBufferSize bytes) with the full path of name (at most 12
// characters). DataDirectory: dataPath, or, when dataPath is empty, the data directory, which is
// then copied into dataPath: the program's directory if it already holds vorn.idx, else
// $XDG_DATA_HOME/vorn/ (~/.local/share/vorn/ by default, created here). ProgramDirectory: the
// directory of the program file, dataPath untouched. When the directory's length (for the program
// directory, without its final "/") plus 13 is not below 128, "?" stands in place of the name; the
// store never opens such a path, so the open that follows fails with its own message.
void makeDataPath(char* target, const char* name, PathBase base);

// Takes the database lock, then opens both files for reading and writing (or for reading alone,
// see above). When the index file does not exist, a new empty database is created first (an
// orphaned non-empty data file is kept aside as "vorn.dat.bak"). An index file without its data
// file is an error; nothing is created then. A deletion or a rewrite that was interrupted is
// finished (or its half-written files removed) before anything is opened. Returns true with both
// files open; on failure shows the message and leaves nothing open or locked.
bool openDatabase();
// Closes whatever of the two files is open and gives up the lock.
void closeDatabase();
// False, after saying so once, when the database can't be opened or is read-only.
bool checkDatabaseWritable();

// While held, the store's failure messages are not shown; the first is kept for the caller (the
// import, which names it in its closing message) and handed back by releaseStoreMessages ("" when
// nothing failed).
void holdStoreMessages();
std::string releaseStoreMessages();
// Between openDatabase and closeDatabase: sets discCount from the index file (0 for an empty or
// new index). Start-up and the configuration dialog call this after opening.
void readDiscCount();

// record is all zero but for discKey and the values the drive gave. When discCount is 0 no file
// is touched. Otherwise discCount is re-read and, when an entry has the key (the lowest position
// wins), inDatabase becomes 1, dataOffset the entry's offset, and artist, title, trackCount,
// orderCount, flags, programme and the track entries are taken from the stored record; discKey,
// lengthText and playOrder stay as the caller set them.
void lookupDisc(DiscRecord& record);

// Writes editDisc: in place at its dataOffset when inDatabase is 1 and the stored record has room
// for its tracks; appended at the end of the data file (with its index entry repointed) when it
// now has more tracks than its stored record; appended with a new index entry, discCount + 1,
// when inDatabase is 0. (A stored disc whose entry another process moved is found again by its
// key; one that is gone is appended anew.) The record is written and flushed to disk before any
// index entry points at it, and a record rewritten in place goes through the journal, so a crash
// at any point leaves the disc as it was or as saved. Afterwards inDatabase is 1 and dataOffset
// is the record's place. Returns false, with the files as they were and one message, when the
// database can't be opened, is read-only or a write fails.
bool saveEditDisc();

// Clears editDisc and fills it with the disc at position (0 to discCount - 1): discKey,
// dataOffset, artist, title, lengthText, counts, flags, programme, tracks; inDatabase 1.
// playOrder stays zero. A position with no entry in the file leaves editDisc cleared.
void loadDiscAt(std::int32_t position);

// Position of the first entry with discKey, or -1 (also when discCount is 0 or the files can't
// be opened). Re-reads discCount.
std::int32_t findDiscPosition(std::uint32_t discKey);

// The position of the disc stored under discKey, or -1 in position when no entry has it. Where
// the files hold the key more than once (written before a key was kept unique), the entry whose
// data offset is preferredOffset wins, else the lowest position. Re-reads discCount. Returns
// false, after the store's message, when the files can't be opened.
bool findDiscRecord(std::uint32_t discKey, std::int32_t preferredOffset, std::int32_t& position);

// Removes the disc at position (0 to discCount - 1) by writing both files anew through the
// temporary files "vorn.~dx" and "vorn.~at", which then replace the old ones; a crash at any point
// leaves either the old database or the new one. discCount drops by 1; every later disc moves
// down one position. When the disc in the drive (currentDisc, inDatabase 1) is kept, its
// dataOffset follows its record; when it is the one removed, it becomes an unknown disc (no artist
// or title, tracks "Track %d", inDatabase 0) and refreshDriveDisc runs. refreshDiscList runs
// last. When a temporary file can't be created or written, the deletion shows "Unable to create
// temporary file <path>" or "Unable to write temporary file <path>" and the database stays as it
// was; a read-only database is refused too.
void deleteDiscAt(std::int32_t position);
