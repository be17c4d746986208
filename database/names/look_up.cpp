/*
 * Runs one disc through its sources and gathers the results in a single Outcome. The local archive
 * comes first, then MusicBrainz, and gnudb only when MusicBrainz gave no release. Each source adds
 * through addOnce, so of equal names the earliest source's match stays. A request without an
 * answer is noted in the outcome's problem, where a later one replaces it, and the matches found
 * so far are kept.
 */
#include "names/look_up.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "names/cddb.h"
#include "names/freedb_archive.h"
#include "names/http_get.h"
#include "names/musicbrainz.h"

namespace names {
namespace {

// MusicBrainz asks for at most one request a second from each client.
constexpr std::chrono::milliseconds kMusicBrainzInterval{1000};

// The state is static, so all look-ups in the program share one schedule. The lock is held during
// the sleep, which makes threads queue for their own slots. If next is 5.0 s and a call comes at
// 4.3 s, it sleeps 0.7 s and moves next to 6.0 s.
void waitForMusicBrainzTurn() {
  static std::mutex mutex;
  static std::chrono::steady_clock::time_point next{};
  std::unique_lock lock(mutex);
  auto now = std::chrono::steady_clock::now();
  if (now < next) std::this_thread::sleep_until(next);
  next = std::max(now, next) + kMusicBrainzInterval;
}

// Source and year are not compared: a release that differs only in these counts as the same.
void addOnce(std::vector<NameMatch>& matches, NameMatch match) {
  for (const NameMatch& known : matches) {
    if (known.artist == match.artist && known.title == match.title && known.tracks == match.tracks) return;
  }
  matches.push_back(std::move(match));
}

// True when MusicBrainz listed a release, even if addOnce dropped it as already known from the
// archive; gnudb isn't needed then. A status other than 200 counts as not found and is no problem.
bool fromMusicBrainz(const DiscQuery& disc, const Sources& sources, Outcome& outcome) {
  waitForMusicBrainzTurn();
  HttpReply reply = httpGet(musicBrainzUrl(sources.musicBrainz, disc.musicBrainzId), userAgent(), sources.timeoutMs, sources.cancelled);
  if (!reply.answered()) {
    outcome.problem = "MusicBrainz: " + reply.error;
    return false;
  }
  bool found = false;
  if (reply.status == 200) {
    for (NameMatch& match : parseMusicBrainz(reply.body, disc.musicBrainzId, disc.trackCount)) {
      addOnce(outcome.matches, std::move(match));
      found = true;
    }
  }
  return found;
}

// 75 frames make a second and the division drops the rest: a lead-out at 200000 gives 2666.
void fromCddb(const DiscQuery& disc, const Sources& sources, Outcome& outcome) {
  CddbDisc cddbDisc{disc.freedbId, disc.offsets, disc.leadOut / 75};
  HttpReply query = httpGet(cddbQueryUrl(sources.cddb, cddbDisc), userAgent(), sources.timeoutMs, sources.cancelled);
  if (!query.answered()) {
    outcome.problem = "gnudb: " + query.error;
    return;
  }
  CddbQueryResult result = parseCddbQuery(query.body);
  for (const CddbEntry& entry : result.entries) {
    // A list can mean many requests, so the flag is checked before each; matches already added
    // stay.
    if (sources.cancelled != nullptr && sources.cancelled->load()) return;
    HttpReply read = httpGet(cddbReadUrl(sources.cddb, entry), userAgent(), sources.timeoutMs, sources.cancelled);
    if (!read.answered()) {
      outcome.problem = "gnudb: " + read.error;
      continue;
    }
    NameMatch match;
    if (!parseCddbRead(read.body, match)) continue;
    match.source = "gnudb";
    addOnce(outcome.matches, std::move(match));
  }
  if (!result.exact() && !outcome.matches.empty()) outcome.exact = false;
}

}  // namespace

const std::string& userAgent() {
  static const std::string agent = "Vorn/1.0 ( audio CD player; GPL-3.0-or-later )";
  return agent;
}

Outcome lookUpNames(const DiscQuery& disc, const Sources& sources) {
  Outcome outcome;
  for (NameMatch& match : readFreedbArchive(sources.freedbFolder, disc.freedbId)) {
    addOnce(outcome.matches, std::move(match));
  }
  if (!sources.network) return outcome;
  // An empty address skips the request. It leaves known false, as a failed request does, so gnudb
  // still gets its turn.
  bool known = !sources.musicBrainz.empty() && fromMusicBrainz(disc, sources, outcome);
  // Read after the MusicBrainz request, because a cancelled one also comes back as not known and
  // would otherwise lead on to gnudb.
  const bool cancelled = sources.cancelled != nullptr && sources.cancelled->load();
  if (!known && !cancelled && !sources.cddb.empty()) fromCddb(disc, sources, outcome);
  return outcome;
}

}  // namespace names
