#pragma once
// Section [lookup] of the platform settings file "system.ini": where names for unknown discs are
// looked up.
//   musicbrainz=https://musicbrainz.org                    the MusicBrainz server ("off": not asked)
//   cddb=https://gnudb.gnudb.org/~cddb/cddb.cgi            CDDB over HTTP ("off": not asked)
//   freedb=/path                                           a local freedb archive (category/discid)
//   auto=0                                                 1: look up every disc the database lacks
//   timeout=10                                             seconds a server has to answer
// With auto=0 (the default) nothing leaves the machine until the user asks (Ctrl+L).
#include "names/look_up.h"

struct LookupSettings {
  bool automatic = false;
  names::Sources sources;
};

// Read afresh at each call, so an edited file counts from the next disc on.
LookupSettings readLookupSettings();
