// The mode chosen before a match, kept for the whole run, and the mode-selection screen whose
// buttons set it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/SameName.h"

namespace ludo {

class GameSelection : public quad::Component {
 public:
  // Class-wide mode state. An empty string stands for "no value".
  static inline std::string game;          // "2Player", "Quick2", "Quick3", "Quick4", "QuickAI", "QuickAI2p"
  static inline std::string quickPlayers;  // kept for quick games; nothing reads it
  static inline std::string colorString = "Blue";
  static inline bool isComputer = false;
  static inline bool rotateBoard = false;  // the board is never turned; nothing reads it
  static inline std::vector<std::string> aiColor = {"Green", "Yellow", "Red"};

  static void InitAllVariables();
  static const std::string& GetGameType() { return game; }
  static void SetGameType(const std::string& type) { game = type; }
  static const std::string& GetQuickPlayers() { return quickPlayers; }
  static bool GetMode() { return isComputer; }
  static std::string GetModeString() { return isComputer ? "VsComputer" : "2Player"; }
  static std::string GetColorString();
  static void SetColorString(const std::string& color) { colorString = color; }
  static bool GetRotateBoard() { return rotateBoard; }
  static void SetRotateBoard(bool rotate) { rotateBoard = rotate; }
  static const std::vector<std::string>& GetAiColor() { return aiColor; }
  static void SetAiColor(const std::vector<std::string>& colors) { aiColor = colors; }
  static void SetIsComputer(bool computer) { isComputer = computer; }

  // Whether the mode's name holds "Quick": the quick rule applies. Asked on most throws, so the
  // few letters are compared in place rather than searched for by the library.
  static bool IsQuickGame() {
    constexpr std::string_view quick = "Quick";
    const std::string_view mode = game;
    for (std::size_t at = 0; at + quick.size() <= mode.size(); ++at)
      if (quad::SameName(mode.substr(at, quick.size()), quick)) return true;
    return false;
  }

  // A team is played by the computer when the match has computer seats and aiColor names it.
  static bool IsComputerSeat(const std::string& team);

  // Mode buttons.
  void TwoPlayerAIGame();
  void TwoPlayerPvPGame();
  void QuickAI2pGame();
  void QuickAIGame();
  void Quick2PGame();
  void Quick3PGame();
  void Quick4PGame();
  void BackFromGameSelection();

  void Awake() override;
  void Update() override;
  const quad::OperationTable* Operations() const override;

 private:
  // Leaves for the match scene through the transition overlay.
  static void LoadMatchWithTransition();
};

}  // namespace ludo
