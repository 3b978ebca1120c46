// The home screen's thumbnail of another app from the publisher: one entry of a list that is
// announced by a version file, downloaded only when that version changes and cached in the data
// folder so the feed also works offline. A click opens the shown app's store page.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "services/FeedList.h"

namespace pugi {
class xml_document;
}

namespace ludo {

class MoreAppThumbs : public quad::Component {
 public:
  // Set by the scene.
  std::string TextLink;
  std::string XmlLink;
  quad::Object img;       // the thumbnail, hidden until a picture is shown
  quad::Object GameText;  // the entry's name
  std::string GameName;   // this app's own name in the list: never shown

  std::vector<ludo::URL> URL;
  static inline bool firstTime = false;  // the cached list was confirmed current in this run
  // Entries whose picture could not be had after one more download: not picked again this run.
  static inline std::set<std::string> skippedForRun;

  MoreAppThumbs();
  ~MoreAppThumbs() override;

  void Click();
  void Start() override;
  const quad::OperationTable* Operations() const override;

  const std::string& CurrentUrl() const { return currUrl; }
  static std::string ListCachePath();
  static std::string PicturePath(const std::string& appName);

 private:
  using Callback = void (MoreAppThumbs::*)();
  quad::Routine DownloadAllContant(std::string url, Callback finalCallBack);
  quad::Routine DownloadImgs();
  void AfterVerSionfileDownload();
  void AfterXml();
  void AfterStartXml();
  bool ParseCache();
  void GetContant();
  void Prepare();
  bool Eligible(const ludo::URL& entry) const;

  float i = 0;
  std::unique_ptr<pugi::xml_document> xmlDoc;
  int CurrentPlaying = -1;
  std::string currUrl;
  bool versionRead_ = false;  // the version file came and held a number
  bool imgsRetried_ = false;  // Prepare has asked DownloadImgs once in this start
};

}  // namespace ludo
