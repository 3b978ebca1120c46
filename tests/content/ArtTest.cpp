/*
 * Checks the game's painted pictures: the expected names exist with full-size buffers, pieces and
 * die faces can be told apart, and painting in bands changes nothing. The tests on finished
 * pictures share one map, painted on first use, and judge its RGBA bytes by brightness and alpha
 * against loose thresholds. The band test leaves that map alone and compares canvases of its own
 * byte for byte.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/Board.h"
#include "content/DrawArt.h"
#include "content/DrawCanvas.h"

namespace ludo::content {
namespace {

const std::map<std::string, quad::ImageData>& Art() {
  static const auto art = [] {
    std::map<std::string, quad::ImageData> m;
    // emplace keeps the first image of a name, so a name painted twice ends up as one entry.
    for (auto& [name, image] : DrawMatchArt()) m.emplace(name, std::move(image));
    return m;
  }();
  return art;
}

// Brightness from 0 to 1; alpha is ignored, so a caller that cares about transparency must test it
// itself.
float Luma(const quad::ImageData& im, int x, int y) {
  const auto* p = &im.rgba[(std::size_t(y) * im.width + x) * 4];
  return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.f;
}

TEST(Art, PaintsEveryNamedImage) {
  std::vector<std::string> names = {"square",        "safe_star",     "board",          "indicator",
                                    "panel",         "button",        "pixel",          "icon_sfx_on",
                                    "icon_sfx_off",  "icon_music_on", "icon_music_off", "choice_ring",
                                    "choice_marker", "count_badge"};
  for (const char* team : kTeams)
    for (const char* kind : {"piece_", "square_", "home_", "yard_", "panel_"})
      names.push_back(kind + std::string(team));
  for (int n = 1; n <= 6; ++n) {
    names.push_back("dice_" + std::to_string(n));
    names.push_back("dice_roll_" + std::to_string(n));
  }
  for (const auto& name : names) {
    const auto it = Art().find(name);
    ASSERT_NE(it, Art().end()) << name;
    const quad::ImageData& im = it->second;
    EXPECT_GT(im.width, 0) << name;
    EXPECT_GT(im.height, 0) << name;
    EXPECT_EQ(im.rgba.size(), std::size_t(im.width) * im.height * 4) << name;
  }
  // Every listed name was found, so equal counts mean nothing unlisted is painted: 14 + 5 * 4 + 6
  // * 2 = 46 with four teams.
  EXPECT_EQ(Art().size(), names.size());
}

// Pieces must differ by more than colour: compare the dark mark inside each piece's white disc
// as a shape, ignoring hue.
TEST(Art, PiecesCarryDistinctMarks) {
  auto mask = [](const quad::ImageData& im) {
    std::vector<bool> m;
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x) {
        // Distances run from pixel centres to a point 3 pixels above the image's middle; beyond 20
        // pixels the mask stays false.
        const float dx = x + 0.5f - im.width / 2.f, dy = y + 0.5f - (im.height / 2.f - 3);
        m.push_back(dx * dx + dy * dy < 20.f * 20.f && Luma(im, x, y) < 0.7f);
      }
    return m;
  };
  std::vector<std::vector<bool>> masks;
  for (const char* team : kTeams) masks.push_back(mask(Art().at(std::string("piece_") + team)));
  for (size_t i = 0; i < masks.size(); ++i)
    for (size_t j = i + 1; j < masks.size(); ++j) {
      // marked counts pixels dark in either piece, differ those dark in just one: with 200 marked,
      // at least 41 must differ. Both masks share one index, so the piece images must be equal in
      // size.
      int differ = 0, marked = 0;
      for (size_t k = 0; k < masks[i].size(); ++k) {
        differ += masks[i][k] != masks[j][k];
        marked += masks[i][k] || masks[j][k];
      }
      ASSERT_GT(marked, 50) << kTeams[i] << " has no visible mark";
      EXPECT_GT(differ, marked / 5) << kTeams[i] << " and " << kTeams[j] << " marks look alike";
    }
}

TEST(Art, PieceEdgesAreSmoothAndCornersClear) {
  const quad::ImageData& piece = Art().at("piece_Blue");
  EXPECT_EQ(piece.rgba[3], 0) << "corner should be transparent";
  int partial = 0;
  for (std::size_t i = 3; i < piece.rgba.size(); i += 4) partial += piece.rgba[i] > 0 && piece.rgba[i] < 255;
  EXPECT_GT(partial, 100) << "edges are not anti-aliased";
}

TEST(Art, DieFacesShowMorePipsForHigherNumbers) {
  int previous = 0;
  for (int n = 1; n <= 6; ++n) {
    const quad::ImageData& die = Art().at("dice_" + std::to_string(n));
    // Only pixels of full alpha count, since Luma would take a see-through black pixel for ink.
    int ink = 0;
    for (int y = 0; y < die.height; ++y)
      for (int x = 0; x < die.width; ++x)
        ink += die.rgba[(y * die.width + x) * 4 + 3] == 255 && Luma(die, x, y) < 0.25f;
    EXPECT_GT(ink, previous + 60) << "face " << n;
    previous = ink;
  }
}

// A picture painted a band of rows at a time, with a layer composited band by band as the board's
// yards are, has the same bytes as painted whole, whatever the bands and wherever the layer sits.
TEST(Art, PaintingInBandsGivesTheSamePicture) {
  using draw::Canvas;
  using draw::P;
  constexpr int w = 37, h = 29, layerSize = 13;
  auto paintLayer = [](Canvas& cv) {
    cv.Fill([](P p) { return draw::Circle(p, {6.5f, 6.5f}, 5.2f); }, draw::Rgba{0.9f, 0.2f, 0.1f, 0.8f}, 2);
  };
  auto paint = [&](Canvas& cv, int layerX, int layerY) {
    cv.Fill(
        [](P p) {
          return draw::RoundBox(p, {18.5f, 14.5f}, 17, 13, 4);
        },
        draw::VerticalGradient({0.2f, 0.4f, 0.9f, 1}, {0.1f, 0.1f, 0.3f, 1}, 0, float(h)));
    // The layer's first row is given in its own coordinates: a band from row 8 with the layer at
    // 10 gives -2, so layer and band cover the same picture rows.
    Canvas layer(layerSize, layerSize, cv.Top() - layerY, cv.Rows());
    paintLayer(layer);
    cv.Draw(layer, layerX, layerY);
    cv.Fill([](P p) { return draw::Circle(p, {20, 9}, 6); }, draw::kInk, 1.5f, {20, 9}, 7);
  };
  struct Case {
    int band, layerX, layerY;
  };
  // The third layer hangs off the top left, the fourth off the bottom right (30 + 13 > 37, 22 + 13
  // > 29); the last case is one band of full height.
  for (const Case c : {Case{1, 3, 4}, Case{4, 20, 10}, Case{7, -5, -6}, Case{10, 30, 22}, Case{h, 0, 0}}) {
    Canvas whole(w, h);
    paint(whole, c.layerX, c.layerY);
    const quad::ImageData expected = whole.Finish();
    quad::ImageData banded{w, h, std::vector<std::uint8_t>(expected.rgba.size())};
    for (int top = 0; top < h; top += c.band) {
      // The last band may reach past the picture: in bands of 4 it starts at row 28 and has one
      // real row.
      Canvas band(w, h, top, c.band);
      paint(band, c.layerX, c.layerY);
      band.FinishInto(banded);
    }
    EXPECT_EQ(banded.rgba, expected.rgba)
        << "bands of " << c.band << ", layer at " << c.layerX << "," << c.layerY;
  }
}

}  // namespace
}  // namespace ludo::content
