#pragma once
// Small owners of libcdio handles and the helpers every libcdio source shares. Only the media
// platform sees these.
#include <memory>
#include <string>
#include <vector>

#include "media/toc.h"

typedef struct _CdIo CdIo_t;

namespace platform::media {

struct CdioCloser {
  void operator()(CdIo_t* cdio) const;
};
using CdioHandle = std::unique_ptr<CdIo_t, CdioCloser>;

// Routes libcdio's own log lines away from standard error; the last warning or error it logged
// since the previous call is returned here (empty when none), so a failure becomes one line.
std::string takeCdioMessage();
// Installs the routing (idempotent).
void captureCdioLog();

// The disc's table of contents (empty when the drive holds no readable disc).
Toc readToc(CdIo_t* cdio);
// On a CD-Extra disc (audio, then a data session) the last audio track ends 11,400 frames before
// the data track starts: the lead-out and lead-in between the sessions are not audio.
void trimSessionGap(Toc& toc);

// Paths of the CD drives libcdio finds on this machine, best first.
std::vector<std::string> findCdDrives();

}  // namespace platform::media
