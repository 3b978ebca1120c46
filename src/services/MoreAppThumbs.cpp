/*
 * Brings the feed's list and pictures into the data folder and shows one random entry from there.
 * Start asks for the version; a changed one leads through the list download to AfterXml,
 * DownloadImgs and Prepare, while an unchanged or unread one goes through AfterStartXml straight
 * to Prepare. Whatever is shown is read back from the cached files, so a failed download falls
 * back on what an earlier one left. The document xmlDoc must be parsed by ParseCache before
 * GetContant copies its entries into URL.
 */
#include "services/MoreAppThumbs.h"

#include <pugixml.hpp>
#include <span>

#include "platform/Ads.h"
#include "platform/Engine.h"
#include "platform/Files.h"

namespace ludo {
namespace {
constexpr const char* kVersionKey = "Version";
constexpr const char* kListFile = "MoreApp.xml";

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string ImageName(const std::string& appName) {
  return "moreapp:" + appName;
}

// A reply is content only when it came whole with status 200.
bool Good(const quad::WebResponse& r) {
  return r.ok && r.status == 200;
}
}  // namespace

// Constructor and destructor are defined here because the unique_ptr needs the complete
// xml_document, which the header only forward declares.
MoreAppThumbs::MoreAppThumbs() : xmlDoc(std::make_unique<pugi::xml_document>()) {}
MoreAppThumbs::~MoreAppThumbs() = default;

std::string MoreAppThumbs::ListCachePath() {
  const std::string folder = quad::PersistentDataPath();
  // With no data folder the path stays empty instead of becoming "/MoreApp.xml" at the root.
  return folder.empty() ? std::string() : folder + "/" + kListFile;
}

// The name goes into the path unchanged, so it must have passed SafeAppName, as the entries from
// ReadEntries have.
std::string MoreAppThumbs::PicturePath(const std::string& appName) {
  const std::string folder = quad::PersistentDataPath();
  return folder.empty() ? std::string() : folder + "/" + appName + ".png";
}

void MoreAppThumbs::Start() {
  img.SetActive(false);
  imgsRetried_ = false;
  if (TextLink.empty() || XmlLink.empty()) return;  // no feed is set up
  if (quad::InternetReachable()) {
    // Once a run has found the cache current, later starts show it without asking the feed again.
    if (!firstTime) {
      StartRoutine(DownloadAllContant(TextLink, &MoreAppThumbs::AfterVerSionfileDownload));
      return;
    }
    AfterStartXml();
    return;
  }
  if (quad::FileExists(ListCachePath())) AfterStartXml();
}

// Serves both the version file and the list, told apart by url, which is taken by value so that it
// outlives the wait. The callback runs after failures too, so each callback must check for itself
// what is there.
quad::Routine MoreAppThumbs::DownloadAllContant(std::string url, Callback finalCallBack) {
  quad::WebRequest request{.url = url,
                           .connectTimeoutSeconds = 10,
                           .totalTimeoutSeconds = 20,
                           .maxBytes = url == TextLink ? feed::kMaxVersionBytes : feed::kMaxListBytes};
  quad::WebResponse response = co_await quad::Fetch(request);
  if (url == TextLink) {
    versionRead_ = false;
    std::optional<float> version = Good(response) ? feed::ParseVersionNumber(response.body) : std::nullopt;
    if (version) {
      i = *version;
      versionRead_ = true;
    } else {
      quad::Log("MoreApp: no version from the feed (" +
                (Good(response) ? std::string("not a number") : response.error) + ")");
    }
  } else if (url == XmlLink) {
    // Parsed into a throwaway document first: only a list that loads may overwrite the cache, and
    // xmlDoc is left alone.
    pugi::xml_document check;
    if (!Good(response)) {
      quad::Log("MoreApp: the list was not downloaded (" + response.error + "); the cache stays");
    } else if (!feed::LoadList(check, response.body)) {
      quad::Log("MoreApp: the downloaded list is not a well-formed LOAD list; the cache stays");
    } else if (quad::WriteFileAtomically(ListCachePath(), response.body)) {
      // The version is stored only after the list is on disk. If the download or the write fails,
      // the old number stays and the next version check asks for the list again.
      quad::SetPrefFloat(kVersionKey, i);
      quad::SavePrefs();
    }
  }
  (this->*finalCallBack)();
}

void MoreAppThumbs::AfterVerSionfileDownload() {
  // A failed version download is no change of version: the cache is shown as it is.
  if (!versionRead_) {
    AfterStartXml();
    return;
  }
  // Tests for equality, not order: with 3 stored, a feed that says 2.5 also causes a download. A
  // missing cache file does so even when the numbers match.
  if (quad::HasPrefKey(kVersionKey) && quad::GetPrefFloat(kVersionKey) == i &&
      quad::FileExists(ListCachePath())) {
    AfterStartXml();
    firstTime = true;
    return;
  }
  StartRoutine(DownloadAllContant(XmlLink, &MoreAppThumbs::AfterXml));
}

void MoreAppThumbs::AfterXml() {
  // Also reached when the list download failed; an older cached list is then used and its pictures
  // are fetched again.
  if (!quad::FileExists(ListCachePath()) || !ParseCache()) return;
  GetContant();
  StartRoutine(DownloadImgs());
}

void MoreAppThumbs::AfterStartXml() {
  if (!quad::FileExists(ListCachePath()) || !ParseCache()) return;
  GetContant();
  Prepare();
}

bool MoreAppThumbs::ParseCache() {
  std::optional<std::string> text = quad::ReadFileBytes(ListCachePath(), feed::kMaxListBytes);
  if (text && feed::LoadList(*xmlDoc, *text)) return true;
  quad::Log("MoreApp: the cached list cannot be read; nothing is shown");
  return false;
}

void MoreAppThumbs::GetContant() {
  URL = feed::ReadEntries(*xmlDoc);
}

quad::Routine MoreAppThumbs::DownloadImgs() {
  const std::vector<ludo::URL> entries = URL;  // the list may be read again meanwhile
  for (const ludo::URL& t : entries) {
    quad::WebRequest request{.url = t.ImgLink,
                             .connectTimeoutSeconds = 10,
                             .totalTimeoutSeconds = 30,
                             .maxBytes = feed::kMaxPictureBytes};
    // Pictures are fetched one after another, and a failed one does not stop the rest. Prepare
    // runs once after the last.
    quad::WebResponse response = co_await quad::Fetch(request);
    // Only a picture that decodes within the limits replaces the cached one.
    if (!Good(response)) {
      quad::Log("MoreApp: no picture for an entry (" + response.error + ")");
    } else if (quad::DecodeImage(Bytes(response.body), ImageName(t.AppName), feed::kMaxPictureBytes,
                                 feed::kMaxPictureSide)) {
      quad::WriteFileAtomically(PicturePath(t.AppName), response.body);
    }
  }
  Prepare();
}

bool MoreAppThumbs::Eligible(const ludo::URL& entry) const {
  return entry.AppName != GameName && !skippedForRun.contains(entry.AppName);
}

void MoreAppThumbs::Prepare() {
  if (URL.empty()) return;
  bool any = false;
  for (const ludo::URL& entry : URL) any = any || Eligible(entry);
  // Without this return the draw below would never end, since it repeats until it hits an eligible
  // entry.
  if (!any) return;  // every entry is this app itself, or has no picture
  do {
    // Drawing again on a miss gives the eligible entries equal chances: of four entries with one
    // being this app, each of the other three is equally likely.
    CurrentPlaying = quad::RandomRange(0, int(URL.size()));
  } while (!Eligible(URL[std::size_t(CurrentPlaying)]));
  const ludo::URL& entry = URL[std::size_t(CurrentPlaying)];
  GameText.GetText().text = entry.AppName;

  const std::string path = PicturePath(entry.AppName);
  std::optional<std::string> bytes = quad::ReadFileBytes(path, feed::kMaxPictureBytes);
  const std::string image = ImageName(entry.AppName);
  // A missing file and one that does not decode are treated alike. The first failure hands over to
  // DownloadImgs, which calls Prepare again for a new draw, possibly of another entry.
  if (!bytes || !quad::DecodeImage(Bytes(*bytes), image, feed::kMaxPictureBytes, feed::kMaxPictureSide)) {
    // One more download of every picture per start; after that this entry sits the run out.
    if (!imgsRetried_) {
      imgsRetried_ = true;
      StartRoutine(DownloadImgs());
      return;
    }
    skippedForRun.insert(entry.AppName);
    // Clears the name so that it does not stand without a picture if no other entry is left. The
    // recursion ends because each round makes at least one more name ineligible.
    GameText.GetText().text.clear();
    Prepare();
    return;
  }
  img.GetSprite().image = image;
  img.SetActive(true);
  // Set only once the picture is shown, so a click before the first one finds an empty address and
  // opens nothing.
  currUrl = entry.AppLink;
  quad::Ads().AddHouseAd({entry.AppName, "Another game from our studio", image});
}

void MoreAppThumbs::Click() {
  if (!currUrl.empty()) quad::OpenUrl(currUrl);
}

const quad::OperationTable* MoreAppThumbs::Operations() const {
  static const auto table = quad::MakeOperations<MoreAppThumbs>({{"Click", &MoreAppThumbs::Click}});
  return &table;
}

}  // namespace ludo
