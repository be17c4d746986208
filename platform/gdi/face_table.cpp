// Face files: the built-in table, added font resources and the choice of size.
#include "gdi/face_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "gdi/font_files.h"
#include "kernel/diagnostics.h"

namespace platform::gdi {
namespace {

// Chooses the font file, face and size for a LOGFONT request. chooseFace tries font resources
// added with registerFontFile first, then the built-in files for a few known names, then the sans
// faces and outline fonts. The candidates end in tryFile, which reads the file's properties
// through a cache and picks a bitmap strike or an outline size. FreeType is started on first use
// and shared from then on; if it fails to start, openFace returns empty handles and no face is
// chosen. The registry and caches are plain statics without locking.
class Library {
 public:
  Library() {
    if (FT_Init_FreeType(&lib_) != 0) {
      platform::report("FreeType could not start; text will not be drawn");
      lib_ = nullptr;
    }
  }
  ~Library() {
    if (lib_ != nullptr) FT_Done_FreeType(lib_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  FT_Library get() const { return lib_; }

 private:
  FT_Library lib_ = nullptr;
};

FT_Library library() {
  static Library lib;
  return lib.get();
}

std::string lower(std::string s) {
  // tolower needs a value in the unsigned char range, and a plain char can be negative for bytes
  // above 0x7F.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct Strike {
  int height = 0;
  int ppem = 0;
};

// What a face file offers, read once.
struct FaceInfo {
  bool ok = false;
  bool scalable = false;
  bool bold = false;
  std::string family;
  std::vector<Strike> strikes;
  int upem = 0;
  int ascender = 0;
  int descender = 0;
};

// The returned reference stays valid, because std::map doesn't move its entries and nothing is
// erased here. It also means that a file changed after its first reading keeps its old values.
const FaceInfo& faceInfo(const std::string& path, long index) {
  static std::map<std::pair<std::string, long>, FaceInfo> cache;
  auto key = std::make_pair(path, index);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  FaceInfo info;
  if (FaceHandle face = openFace(path, index)) {
    FT_Face f = face.get();
    info.ok = true;
    info.scalable = FT_IS_SCALABLE(f);
    info.bold = (f->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    info.family = f->family_name != nullptr ? f->family_name : "";
    // y_ppem is in 1/64 pixel and is rounded to whole pixels: 800 becomes (800 + 32) >> 6 = 13.
    for (int i = 0; i < f->num_fixed_sizes; ++i)
      info.strikes.push_back({f->available_sizes[i].height, static_cast<int>((f->available_sizes[i].y_ppem + 32) >> 6)});
    info.upem = f->units_per_EM;
    info.ascender = f->ascender;
    info.descender = f->descender;
  }
  if (!info.ok) {
    // Not remembered: the file may appear later (a font resource written after a failed try).
    static const FaceInfo missing;
    return missing;
  }
  return cache.emplace(key, std::move(info)).first->second;
}

// Internal leading of a strike: the part of the cell above the characters' em.
int strikeLeading(const Strike& s) {
  // A ppem that is 0 or not below the height tells nothing about the leading, so 15 percent of the
  // height is used, rounded: 16 gives 2.
  if (s.ppem > 0 && s.ppem < s.height) return s.height - s.ppem;
  return (s.height * 15 + 50) / 100;
}

// Distance of a strike from the request (lfHeight > 0: cell height; < 0: character height).
int strikeDistance(const Strike& s, int lfHeight) {
  if (lfHeight > 0) return std::abs(s.height - lfHeight);
  // lfHeight is negative here, so adding it subtracts the wanted size. A strike of height 16 and
  // ppem 13 has leading 3 and is at distance 0 from -13.
  return std::abs(s.height - strikeLeading(s) + lfHeight);
}

int bestStrike(const FaceInfo& info, int lfHeight) {
  if (info.strikes.empty()) return -1;
  // With no height asked for, the file's first strike is taken.
  if (lfHeight == 0) return 0;
  int best = 0;
  for (int i = 1; i < static_cast<int>(info.strikes.size()); ++i) {
    int d = strikeDistance(info.strikes[i], lfHeight), bd = strikeDistance(info.strikes[best], lfHeight);
    // On a tie the smaller strike wins: for a height of 14, strikes of 13 and 15 are both 1 away
    // and 13 is taken.
    if (d < bd || (d == bd && info.strikes[i].height < info.strikes[best].height)) best = i;
  }
  return best;
}

int outlinePixelSize(const FaceInfo& info, int lfHeight) {
  // A character height is the em size itself and needs no conversion.
  if (lfHeight < 0) return -lfHeight;
  if (lfHeight == 0) return 11;
  int span = info.ascender - info.descender;
  if (span <= 0 || info.upem <= 0) return lfHeight;
  // Scales a cell height down to the em. With upem 1000 and a span of 1200, a height of 16 gives
  // (16000 + 600) / 1200 = 13. FreeType's descender is normally negative, so the subtraction above
  // adds it to the span.
  return std::max(1, (lfHeight * info.upem + span / 2) / span);
}

// A strike this far from the request looks wrong; an outline of the right size does better.
constexpr int kStrikeTolerance = 4;

// out is written on success alone, so a caller can pass the same object to one candidate after
// another. allowFar accepts a strike however far it is from the request.
bool tryFile(const std::string& path, long index, const LOGFONT& req, bool allowFar, FaceChoice& out) {
  const FaceInfo& info = faceInfo(path, index);
  if (!info.ok) return false;
  bool wantBold = req.lfWeight >= FW_SEMIBOLD;
  int strike = bestStrike(info, req.lfHeight);
  // A file with both strikes and outlines is used as an outline, at the exact size.
  if (strike >= 0 && !info.scalable) {
    if (!allowFar && req.lfHeight != 0 && strikeDistance(info.strikes[strike], req.lfHeight) > kStrikeTolerance)
      return false;
    out.strike = strike;
  } else if (info.scalable) {
    out.strike = -1;
    out.pixelSize = outlinePixelSize(info, req.lfHeight);
  } else {
    return false;
  }
  out.path = path;
  out.faceIndex = index;
  // Bold is imitated only when the face isn't bold already.
  out.embolden = wantBold && !info.bold;
  out.faceName = info.family;
  return true;
}

// A face file of the built-in table, by the family it holds and its file name.
struct FaceFile {
  const char* family;
  const char* file;
};

bool tryFace(const FaceFile& face, const LOGFONT& req, bool allowFar, FaceChoice& out) {
  std::string path = findFontFile(face.family, face.file);
  return !path.empty() && tryFile(path, 0, req, allowFar, out);
}

bool tryOutlines(const LOGFONT& req, bool fixed, FaceChoice& out) {
  bool bold = req.lfWeight >= FW_SEMIBOLD;
  std::vector<FaceFile> files;
  if (fixed) {
    files = {{"Liberation Mono", bold ? "LiberationMono-Bold.ttf" : "LiberationMono-Regular.ttf"},
             {"DejaVu Sans Mono", bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf"}};
  } else {
    files = {{"Liberation Sans", bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf"},
             {"DejaVu Sans", bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"}};
  }
  // The last resort, so the size isn't held against a file; the first one found that opens is
  // used.
  for (const FaceFile& f : files)
    if (tryFace(f, req, true, out)) return true;
  return false;
}

// Added font resources: path -> (reference count, faces).
struct Registered {
  int references = 0;
  std::vector<std::pair<std::string, long>> faces;  // lower-case family, face index
  // Rises with each new registration; among files that hold the same family, the latest wins.
  int order = 0;
};

std::map<std::string, Registered>& registry() {
  static std::map<std::string, Registered> r;
  return r;
}

int registrationCounter = 0;

bool tryRegistered(const std::string& name, const LOGFONT& req, FaceChoice& out) {
  const std::string* bestPath = nullptr;
  long bestIndex = 0;
  int bestOrder = -1;
  for (const auto& [path, reg] : registry())
    for (const auto& [family, index] : reg.faces)
      if (family == name && reg.order > bestOrder) {
        bestPath = &path;
        bestIndex = index;
        bestOrder = reg.order;
      }
  return bestPath != nullptr && tryFile(*bestPath, bestIndex, req, true, out);
}

bool trySans(const LOGFONT& req, FaceChoice& out) {
  bool bold = req.lfWeight >= FW_SEMIBOLD;
  // The small Helvetica of the era for cells up to 11 pixels (characters up to 8).
  bool small = (req.lfHeight > 0 && req.lfHeight <= 11) || (req.lfHeight < 0 && req.lfHeight >= -8);
  // The bitmap faces are tried with allowFar off, so a strike more than kStrikeTolerance away is
  // passed over for the next candidate. A height of 0 doesn't count as small.
  if (small && tryFace({"Helvetica", bold ? "helvB08.pcf.gz" : "helvR08.pcf.gz"}, req, false, out)) return true;
  if (tryFace({"MS Sans Serif", "ms_sans_serif.ttf"}, req, false, out)) return true;
  if (tryFace({"MS Sans Serif", "sserife.fon"}, req, false, out)) return true;
  return tryOutlines(req, false, out);
}

}  // namespace

FaceHandle& FaceHandle::operator=(FaceHandle&& other) noexcept {
  if (this != &other) {
    // The face held so far is closed before the new one is taken over; the other handle is emptied
    // so that the face isn't closed twice.
    if (face_ != nullptr) FT_Done_Face(face_);
    face_ = other.face_;
    other.face_ = nullptr;
  }
  return *this;
}

FaceHandle::~FaceHandle() {
  if (face_ != nullptr) FT_Done_Face(face_);
}

FaceHandle openFace(const std::string& path, long index) {
  FT_Library lib = library();
  FT_Face face = nullptr;
  if (lib == nullptr || FT_New_Face(lib, path.c_str(), index, &face) != 0) return {};
  // The handle takes ownership at once, so the face is closed on whichever way the function ends.
  FaceHandle owner(face);
  bool unicode = false;
  for (int i = 0; i < face->num_charmaps; ++i)
    if (face->charmaps[i]->encoding == FT_ENCODING_UNICODE) unicode = true;
  // Character lookups go through the selected map. A face without a Unicode one falls back to its
  // first, as old bitmap fonts may.
  if (unicode)
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  else if (face->num_charmaps > 0)
    FT_Set_Charmap(face, face->charmaps[0]);
  return owner;
}

FaceChoice chooseFace(const LOGFONT& request) {
  // A copy, because the system face fills in a default height.
  LOGFONT req = request;
  // A name that fills the whole array may have no terminator, so the length is limited.
  std::string name = lower(std::string(req.lfFaceName, strnlen(req.lfFaceName, LF_FACESIZE)));
  FaceChoice out;
  // Added fonts come first and can replace a built-in name such as "system".
  if (!name.empty() && tryRegistered(name, req, out)) return out;
  if (name == "system") {
    if (req.lfHeight == 0) req.lfHeight = 16;
    if (tryFace({"System", "system.ttf"}, req, false, out) || tryFace({"System", "vgasys.fon"}, req, false, out) ||
        tryOutlines(req, false, out)) {
      out.system = true;
      out.embolden = false;  // the system face is bold of its own
      return out;
    }
  }
  if (name == "fixedsys" || name == "terminal") {
    if (tryFace({"Fixedsys", "fixedsys.ttf"}, req, false, out) || tryOutlines(req, true, out)) return out;
  }
  if (name == "courier" || name == "courier new") {
    if (tryFace({"Courier", "courier.ttf"}, req, false, out) || tryOutlines(req, true, out)) return out;
  }
  // Has no outlines of its own to fall back on; when the file is missing or its strikes are too
  // far off, the sans faces below take over.
  if (name == "small fonts") {
    if (tryFace({"Small Fonts", "small_fonts.ttf"}, req, false, out)) return out;
  }
  if (trySans(req, out)) return out;
  return out;  // no font file at all: an empty choice draws nothing
}

int registerFontFile(const std::string& path) {
  auto& reg = registry();
  if (auto it = reg.find(path); it != reg.end()) {
    // Registering a path again just adds a reference; the file isn't read anew and its order stays
    // the same.
    ++it->second.references;
    return static_cast<int>(it->second.faces.size());
  }
  Registered entry;
  // The true number of faces is known once face 0 is open, so the loop starts with 1 and corrects
  // it. A collection of three then runs i from 0 to 2.
  long count = 1;
  for (long i = 0; i < count; ++i) {
    FaceHandle face = openFace(path, i);
    if (!face) break;
    count = face.get()->num_faces;
    std::string family = face.get()->family_name != nullptr ? face.get()->family_name : "";
    if (!family.empty()) entry.faces.emplace_back(lower(family), i);
  }
  // A file that can't be opened or names no family is not registered, and 0 tells the caller so.
  if (entry.faces.empty()) return 0;
  entry.references = 1;
  entry.order = ++registrationCounter;
  int n = static_cast<int>(entry.faces.size());
  reg.emplace(path, std::move(entry));
  return n;
}

bool unregisterFontFile(const std::string& path) {
  auto& reg = registry();
  auto it = reg.find(path);
  if (it == reg.end()) return false;
  // The entry goes with its last reference, so each successful registration needs its own call
  // here.
  if (--it->second.references == 0) reg.erase(it);
  return true;
}

}  // namespace platform::gdi
