#pragma once
// One CD drive as the "cdaudio" driver sees it: a table of contents, a tray, and a play head.
//
// Three sources implement it: a real drive and a disc image (both through libcdio) and the
// virtual drive (a disc described by a text file). All play digitally through an AudioSink, so the
// position they report follows the samples that have been heard.
//
// Addresses are absolute frames (see toc.h). Every call comes from the message-loop thread;
// service() must be called between messages while the drive plays.
#include <cstdint>
#include <string>

#include "media/toc.h"
#include "platform/discinfo.h"

namespace platform::media {

enum class Tray { Loaded, Empty, Open };

// How a play came to its end: all of it heard, or cut short by audio that couldn't be read.
enum class PlayEnd { None, Succeeded, Failed };

class DriveSource {
 public:
  virtual ~DriveSource() = default;

  // Looks at the drive (a real drive is asked at most about once a second) and reports what is
  // in it. A disc that can't be read counts as Empty.
  virtual Tray tray() = 0;
  // The disc's table of contents; empty unless tray() is Loaded.
  virtual const Toc& toc() const = 0;
  // The disc's CD-Text; empty unless tray() is Loaded and the disc carries some.
  virtual CDTEXTINFO cdText() { return {}; }
  // Opens or closes the door and returns once it has moved; false when the drive can't.
  // Opening stops playback; closing reads the disc again.
  virtual bool setDoor(bool open) = 0;

  // Plays the audio from address `from` up to (not including) `to`, replacing any play. A start in
  // a data track moves to the next audio track; the play ends before a data track. A range with
  // no audio in it is a play that ends at the next service() (the head moves to `to`), unless it
  // is stopped first. False (nothing changes) when no disc is loaded.
  virtual bool play(std::uint32_t from, std::uint32_t to) = 0;
  // Stops playing and keeps the position (pause and stop are the same to a CD drive).
  virtual void stop() = 0;
  // Moves the head; stops playing.
  virtual void seek(std::uint32_t address) = 0;
  // Address of what is being heard now (the end of the play once it has run out).
  virtual std::uint32_t position() = 0;
  virtual bool playing() = 0;
  // How the last play ended, once after it reached its end by itself; reading it clears it.
  virtual PlayEnd takeFinished() = 0;
  // Why the drive is empty when its source can't be used (one line); empty otherwise.
  virtual std::string problem() const { return {}; }
  // Feeds audio and notices the end of a play; returns the milliseconds until it wants to run again.
  virtual std::uint32_t service() = 0;
};

}  // namespace platform::media
