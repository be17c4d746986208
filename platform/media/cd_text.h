#pragma once
// CD-Text: through libcdio from a real drive, a cdrdao .toc (and the .cdt file it names) or a Nero
// image; from the table of contents for a cue sheet, whose PERFORMER and TITLE lines it keeps.
#include "media/toc.h"
#include "platform/discinfo.h"

typedef struct _CdIo CdIo_t;

namespace platform::media {

// The disc's CD-Text in its first language block (libcdio hands it out as UTF-8); empty when the
// disc has none. trackCount is the number of tracks the table of contents holds.
CDTEXTINFO readCdText(CdIo_t* cdio, int trackCount);
CDTEXTINFO cdTextOf(const Toc& toc);

}  // namespace platform::media
