// Places the seats (turn panel, colour panel, indicator, name label, die spot, "No move" hint)
// around the board from the camera's visible rectangle: above and below the board on a tall
// screen, beside it on a wide one, shrunk where the band is narrow, and clear of the strip of
// buttons at the top of the screen. Runs at start and again whenever the screen or the camera
// fit changes; the die moves with the spot it stands on.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Types.h"

namespace ludo {

class SeatLayout : public quad::Component {
 public:
  // One seat's objects and the corner of the board it belongs to.
  struct Seat {
    quad::Object turnPanel, colourPanel, indicator, nameLabel, diceSpot, hint;
    float sideX = 1;  // -1: the seat's yard is on the left of the board
    float sideY = 1;  // -1: below the board's centre
  };

  // The seat group at scale 1, in world units: the panel and each part's offset from its centre
  // (x counted outwards, away from the board's middle).
  static constexpr quad::Vec2 kGroupSize{4.4f, 1.5f};
  static constexpr quad::Vec2 kDiceOffset{-1.5f, 0};
  static constexpr quad::Vec2 kNameOffset{0.15f, 0.16f};
  static constexpr quad::Vec2 kHintOffset{0.15f, -0.4f};
  static constexpr quad::Vec2 kIndicatorOffset{1.6f, 0};

  struct Frame {
    float width = 1080, height = 1920;  // screen pixels
    float ortho = 9.6f;                 // camera half-height, world units
    float layerScale = 100;             // pixels per screen-layer unit
    float reservedTop = 0;              // screen-layer units kept for the buttons at the top edge
    quad::Rect board;                   // world bounds of the board
  };
  struct Placement {
    quad::Vec2 centre;  // the panel's centre
    float scale = 1;
  };
  // Where each seat's panel goes (one entry per seat, in order), and "Dice_idle".
  struct Result {
    std::vector<Placement> seats;
    quad::Vec2 idle;
    bool beside = false;  // seats to the left and right of the board
  };
  static Result Compute(const Frame& frame, const std::vector<Seat>& seats);
  // A part's world position in a placed seat.
  static quad::Vec2 PartAt(const Placement& p, const Seat& seat, quad::Vec2 offset);

  // Set in the scene.
  std::vector<Seat> seats;
  quad::Object Board;
  quad::Object Dice;
  quad::Object DiceIdle;
  float reservedTop = 0;

  SeatLayout() { SetUpdatesOn(UpdatesOn::ScreenChanges); }
  void Start() override;
  void Update() override;
  bool UpdateIsIdle() const override;  // placed for this screen

 private:
  void Apply();
  int placedWidth_ = 0, placedHeight_ = 0;
  float placedOrtho_ = 0;
  mutable std::uint64_t placedAt_ = ~std::uint64_t{0};  // quad::ScreenChanges() when placed
};

}  // namespace ludo
