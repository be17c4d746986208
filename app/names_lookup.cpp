#include "app/names_lookup.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/found_names.h"
#include "app/globals.h"
#include "app/lookup_settings.h"
#include "database/browser.h"
#include "database/records.h"
#include "dialogs/disc_dialog_common.h"
#include "dialogs/names_choice.h"
#include "platform/discinfo.h"
#include "transport/cd_device.h"

namespace {

enum class Trigger { Recognition, Command };

// What the last recognised disc gave besides its times.
DISCINFO discInfo;
std::uint32_t discInfoKey = 0;
bool discInfoRead = false;

// The look-up in progress: its thread, the disc it is for and why it runs. The thread writes only
// `outcome` (under the mutex) and reads only its own copies; everything else is the window's.
struct Running {
  std::thread thread;
  std::uint32_t discKey = 0;
  Trigger trigger = Trigger::Recognition;
  bool network = false;
  std::mutex mutex;
  names::Outcome outcome;
  std::atomic<bool> cancelled{false};
};
Running running;
bool busy = false;
// A look-up asked for while another ran: it starts when that one ends.
std::optional<Trigger> waiting;

names::NameMatch cdTextMatch() {
  names::NameMatch match;
  match.source = "CD-Text";
  match.artist = discInfo.cdText.performer;
  match.title = discInfo.cdText.title;
  match.tracks = discInfo.cdText.trackTitles;
  return match;
}

bool discDialogOpen() { return editDialog != 0 || newDiscDialog != 0 || programDialog != 0 || browserDialog != 0; }

void tell(HWND window, const std::string& text) {
  beepFor(MB_ICONEXCLAMATION);
  MessageBox(window, text.c_str(), appName, MB_ICONEXCLAMATION | MB_OK);
}

void start(HWND window, Trigger trigger, names::Sources sources) {
  if (busy) {
    if (!waiting || trigger == Trigger::Command) waiting = trigger;
    // Names for a disc that has gone are of no use.
    if (running.discKey != currentDisc.discKey) running.cancelled = true;
    return;
  }
  names::DiscQuery query{discInfo.musicBrainzId, discInfo.freedbId, discInfo.trackOffsets, discInfo.leadOut,
                         currentDisc.trackCount};
  busy = true;
  running.discKey = currentDisc.discKey;
  running.trigger = trigger;
  running.network = sources.network;
  running.cancelled = false;
  sources.cancelled = &running.cancelled;
  running.thread = std::thread([window, query, sources] {
    names::Outcome outcome = names::lookUpNames(query, sources);
    {
      std::lock_guard lock(running.mutex);
      running.outcome = std::move(outcome);
    }
    PostMessage(window, WM_NAMESFOUND, 0, 0);
  });
}

bool infoForCurrentDisc() { return discInfoRead && discInfoKey == currentDisc.discKey && currentDisc.trackCount != 0; }

void offer(HWND window, Trigger trigger, const names::Outcome& outcome) {
  const std::uint32_t discKey = currentDisc.discKey;
  std::vector<names::NameMatch> matches;
  if (trigger == Trigger::Command && discInfo.cdText.present()) matches.push_back(cdTextMatch());
  matches.insert(matches.end(), outcome.matches.begin(), outcome.matches.end());
  const bool command = trigger == Trigger::Command;
  if (matches.empty()) {
    if (command) {
      std::string text = "No names were found for this disc.";
      if (!outcome.problem.empty()) text += "\n" + outcome.problem;
      tell(window, text);
    }
    return;
  }
  if (discDialogOpen()) {
    if (command) tell(window, "Names were found, but a disc dialog is open. Close it and look them up again.");
    return;
  }
  // A disc named meanwhile keeps its names unless the user asked.
  if (!command && currentDisc.inDatabase == 1) return;
  int chosen = 0;
  if (matches.size() > 1 || !outcome.exact) {
    chosen = chooseFoundNames(window, matches);
    if (chosen < 0 || chosen >= static_cast<int>(matches.size())) return;
  }
  if (currentDisc.inDatabase == 1) {
    beepFor(MB_ICONQUESTION);
    int answer = MessageBox(window, "The current disc is already in the database, replace its names?", appName,
                            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer != IDYES) return;
  }
  // The choice and the question run message loops, in which the drive is still watched.
  if (currentDisc.discKey != discKey || currentDisc.trackCount == 0) return;
  storeFoundNames(matches[static_cast<std::size_t>(chosen)]);
}

}  // namespace

void takeDiscNames() {
  discInfoRead = mciGetDiscInfo(deviceId, &discInfo) == 0;
  discInfoKey = currentDisc.discKey;
  if (!discInfoRead || currentDisc.inDatabase != 0 || !discInfo.cdText.present()) return;
  fitFoundNames(cdTextMatch(), currentDisc);
}

void lookUpRecognisedDisc(HWND window) {
  if (!infoForCurrentDisc() || currentDisc.inDatabase != 0) return;
  LookupSettings settings = readLookupSettings();
  // The archive is on this machine: it is always asked. The network only with auto=1.
  settings.sources.network = settings.automatic;
  if (!settings.automatic && settings.sources.freedbFolder.empty()) return;
  start(window, Trigger::Recognition, settings.sources);
}

void lookUpCurrentDisc(HWND window) {
  if (currentDisc.trackCount == 0 || discDialogOpen()) return;
  if (!infoForCurrentDisc()) takeDiscNames();
  if (!infoForCurrentDisc()) return;
  start(window, Trigger::Command, readLookupSettings().sources);
}

void onNamesFound(HWND window) {
  if (!busy) return;
  running.thread.join();
  busy = false;
  names::Outcome outcome;
  {
    std::lock_guard lock(running.mutex);
    outcome = std::move(running.outcome);
  }
  Trigger trigger = running.trigger;
  const bool sameDisc = running.discKey == currentDisc.discKey && infoForCurrentDisc();
  std::optional<Trigger> next = waiting;
  waiting.reset();
  if (sameDisc && next == Trigger::Command) {
    // The command waited for this look-up: it takes its result when that asked every source.
    if (running.network) {
      trigger = Trigger::Command;
      next.reset();
    } else {
      trigger = Trigger::Recognition;
    }
  } else if (sameDisc) {
    next.reset();
  }
  if (sameDisc) offer(window, trigger, outcome);
  if (next) {
    LookupSettings settings = readLookupSettings();
    settings.sources.network = *next == Trigger::Command || settings.automatic;
    start(window, *next, settings.sources);
  }
}

bool lookUpRunning() { return busy; }

void stopLookUp() {
  waiting.reset();
  if (!busy) return;
  running.cancelled = true;
  running.thread.join();
  busy = false;
}
