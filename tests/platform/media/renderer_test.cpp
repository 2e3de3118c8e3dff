#include "platform/media/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Transcript.h"
#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/Camera.h"
#include "platform/media/Rasterizer.h"
#include "platform/media/RenderList.h"
#include "platform/media/TextLayout.h"
#include "platform/media/TextMesh.h"
#include "platform/media/Visual.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace krl {
namespace {

constexpr Color kRed{1, 0, 0, 1};

class RenderFixture : public ::testing::Test {
 protected:
  World w;
  GameObject& Object(const std::string& name, Vec3 at, Transform* parent = nullptr) {
    GameObject* go = nullptr;
    w.Build([&] {
      go = &w.CreateObject(name, parent);
      go->transform().localPosition = at;
    });
    return *go;
  }
  Visual& Quad(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}, int order = 0) {
    Visual& v = Object(name, at).AddComponent<Visual>();
    v.shape = VisualShape::Quad;
    v.size = size;
    v.order = order;
    return v;
  }
  Visual& Box(const std::string& name, Vec3 at, Vec3 scale = {1, 1, 1}) {
    GameObject& go = Object(name, at);
    go.transform().localScale = scale;
    return go.AddComponent<Visual>();
  }
  Camera& Cam(const std::string& name, Vec3 at, float depth = 0) {
    Camera& c = Object(name, at).AddComponent<Camera>();
    c.depth = depth;
    return c;
  }
  // The name of the object each item of the pass draws, in drawing order.
  std::vector<std::string> Names(const RenderPass& pass) {
    std::vector<std::string> out;
    for (const DrawItem& item : pass.items)
      for (const auto& o : w.objects())
        for (const auto& c : o->components())
          if (c->instanceId() == item.sequence) out.push_back(o->name);
    return out;
  }
  RenderPass Pass(const CameraView& view) {
    RenderPass pass;
    list.Build(w);
    list.BuildPass(view, pass);
    return pass;
  }
  RenderList list;
};

CameraView Perspective(int width, int height) {
  CameraView v;
  v.position = {0.5f, 1.0f, -8.0f};
  v.rotation = Quat::Euler(10, 20, 0);
  v.fieldOfView = 40;
  v.pixelWidth = width;
  v.pixelHeight = height;
  return v;
}

TEST_F(RenderFixture, QuadCornersLandWhereTapsFindThem) {
  CameraView ortho = Perspective(1920, 1080);
  ortho.orthographic = true;
  ortho.orthographicSize = 4;
  CameraView square = Perspective(1000, 1000);
  CameraView wide = Perspective(1280, 1080);
  wide.aspect = 2.0f;  // set apart from the pixel size
  CameraView orthoSquare = square;
  orthoSquare.orthographic = true;
  Visual& q = Quad("Q", {1, 2, 3}, {0.8f, 0.5f, 1});
  q.gameObject().transform().localRotation = Quat::Euler(0, 30, 15);
  q.gameObject().transform().localScale = {1.5f, 1, 1};
  for (const CameraView& view : {Perspective(1920, 1080), ortho, square, wide, orthoSquare}) {
    RenderPass pass = Pass(view);
    ASSERT_EQ(pass.polygons.size(), 1u);
    const ScreenPolygon& p = pass.polygons[0];
    ASSERT_EQ(p.count, 4);
    const Vec3 corners[4] = {
        {-0.4f, -0.25f, 0}, {0.4f, -0.25f, 0}, {0.4f, 0.25f, 0}, {-0.4f, 0.25f, 0}};
    for (int i = 0; i < 4; ++i) {
      const Vec3 s = view.WorldToScreenPoint(q.transform().TransformPoint(corners[i]));
      EXPECT_NEAR(p.points[i].x, s.x, 0.05f) << i << (view.orthographic ? " ortho" : " persp");
      EXPECT_NEAR(p.points[i].y, s.y, 0.05f) << i << (view.orthographic ? " ortho" : " persp");
    }
  }
}

TEST_F(RenderFixture, PassesRunByDepthThenCreationSkippingCamerasThatDoNotDrawToTheScreen) {
  Cam("Hud", {}, 1);
  Cam("Fight", {}, 0);
  Cam("Holder", {}, -1);
  Cam("Fight2", {}, 0);
  Cam("Off", {}, -5).SetEnabled(false);
  Cam("Hidden", {}, -5).gameObject().SetActive(false);
  Cam("ToTexture", {}, -5).targetTexture = std::make_shared<RenderTexture>(64, 64);
  list.Build(w);
  std::vector<std::string> names;
  for (const RenderPass& p : list.passes()) names.push_back(p.camera->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Holder", "Fight", "Fight2", "Hud"}));
}

TEST_F(RenderFixture, FarToNearThenByOrderThenByCreation) {
  Quad("Near", {0, 0, 5});
  Quad("TopOfPair", {0, 0, 6}, {1, 1, 1}, 2);
  Quad("BottomOfPair", {0.2f, 0, 6}, {1, 1, 1}, 1);
  Quad("Far", {0, 0, 10});
  Quad("SameAsBottomLater", {0.4f, 0, 6}, {1, 1, 1}, 1);
  TextMesh& t = Object("Label", {0, 0, 6}).AddComponent<TextMesh>("x");
  (void)t;
  CameraView view;
  EXPECT_EQ(Names(Pass(view)), (std::vector<std::string>{"Far", "BottomOfPair", "SameAsBottomLater",
                                                         "TopOfPair", "Label", "Near"}));
}

TEST_F(RenderFixture, FacesAreClippedAtTheNearPlaneAndDroppedPastTheFar) {
  // A floor quad running from behind the camera to in front of it: z from -0.5 to 0.9.
  Visual& floor = Quad("Floor", {0, -0.2f, 0.2f}, {1, 1.4f, 1});
  floor.gameObject().transform().localRotation = Quat::Euler(90, 0, 0);  // lies in x-z
  CameraView view;
  view.nearClipPlane = 0.5f;
  view.farClipPlane = 100;
  RenderPass pass = Pass(view);
  ASSERT_EQ(pass.polygons.size(), 1u);
  const ScreenPolygon& p = pass.polygons[0];
  std::vector<Vec3> expected = {
      view.WorldToScreenPoint({-0.5f, -0.2f, 0.5f}), view.WorldToScreenPoint({0.5f, -0.2f, 0.5f}),
      view.WorldToScreenPoint({0.5f, -0.2f, 0.9f}), view.WorldToScreenPoint({-0.5f, -0.2f, 0.9f})};
  ASSERT_EQ(p.count, 4);
  for (const Vec3& e : expected) {
    bool found = false;
    for (int i = 0; i < p.count; ++i)
      found |= std::fabs(p.points[i].x - e.x) < 0.05f && std::fabs(p.points[i].y - e.y) < 0.05f;
    EXPECT_TRUE(found) << e.x << " " << e.y;
  }
  // A long face comes in tiles (three here), each clipped: the one wholly behind the near plane
  // is gone, and nothing of the others comes lower on the screen than the near plane's edge.
  floor.size = {1, 4, 1};
  floor.gameObject().transform().localPosition = {0, -0.2f, 1};
  pass = Pass(view);
  ASSERT_EQ(pass.polygons.size(), 2u);
  for (const ScreenPolygon& tile : pass.polygons)
    for (int i = 0; i < tile.count; ++i) EXPECT_GE(tile.points[i].y, expected[0].y - 0.05f);
  floor.size = {1, 1.4f, 1};
  // Wholly behind the near plane, or past the far one: nothing.
  floor.gameObject().transform().localPosition = {0, -0.2f, -0.25f};
  EXPECT_TRUE(Pass(view).items.empty());
  floor.gameObject().transform().localPosition = {0, -0.2f, 103};
  EXPECT_TRUE(Pass(view).items.empty());
  view.farClipPlane = 200;
  EXPECT_EQ(Pass(view).items.size(), 1u);
}

TEST_F(RenderFixture, OnlyFacesTowardTheCameraOfABoxDraw) {
  struct Case {
    Vec3 at, scale;
    float yaw;
    size_t faces;
  } cases[] = {
      {{0, 0, 5}, {1, 1, 1}, 0, 1},             // straight ahead: its front
      {{2, 0, 5}, {1, 1, 1}, 0, 2},             // to the right: front and left side
      {{2, 0, 5}, {-1, 1, 1}, 0, 2},            // mirrored: the same faces, turned inside out
      {{0, 1.5f, 5}, {1, 1, 1}, 0, 2},          // above: front and bottom
      {{1.5f, -1.5f, 5}, {1, 1, -1.4f}, 0, 3},  // down right: front, left, top
      {{0, 0, 5}, {1, 1, 1}, 45, 2},            // turned: two faces
      {{0, 0, -5}, {1, 1, 1}, 0, 0},            // behind the camera
  };
  CameraView view;
  view.nearClipPlane = 0.1f;
  for (const Case& c : cases) {
    Visual& b = Box("B", c.at, c.scale);
    b.gameObject().transform().localRotation = Quat::Euler(0, c.yaw, 0);
    EXPECT_EQ(Pass(view).polygons.size(), c.faces) << c.at.x << " " << c.at.y << " " << c.yaw;
    w.Destroy(b.gameObject());
    w.Frame();
  }
  // Seen from the same place orthographically, an object to the side shows only its front.
  view.orthographic = true;
  Box("B", {2, 0, 5});
  EXPECT_EQ(Pass(view).polygons.size(), 1u);
  // A quad shows from behind too.
  Quad("Q", {0, 0, 5}).gameObject().transform().localRotation = Quat::Euler(0, 180, 0);
  EXPECT_EQ(Pass(view).polygons.size(), 2u);
}

TEST_F(RenderFixture, HiddenObjectsDisabledComponentsAndInactiveCamerasDrawNothing) {
  GameObject& panel = Object("Panel", {0, 0, 5});
  GameObject& child = Object("Child", {0, 0, 0}, &panel.transform());
  child.AddComponent<Visual>();
  Visual& off = Quad("Off", {0, 0, 6});
  off.SetEnabled(false);
  TextMesh& text = Object("Text", {0, 0, 5}).AddComponent<TextMesh>("hi");
  text.SetEnabled(false);
  Quad("Shown", {0, 0, 7});
  panel.SetActive(false);
  Camera& cam = Cam("Cam", {});
  EXPECT_EQ(Names(Pass(CameraView{})), (std::vector<std::string>{"Shown"}));
  cam.gameObject().SetActive(false);
  list.Build(w);
  EXPECT_TRUE(list.passes().empty());
  // Nothing but the background in the image.
  RenderImage img(8, 8);
  RenderWorld(w, img);
  EXPECT_EQ(img.GetPixel(4, 4), kRenderBackground);
}

TEST(TextLayoutTest, AnchorPlacesTheBoxAndAlignmentTheLines) {
  struct Case {
    TextAnchor anchor;
    TextAlignment alignment;
    float left, bottom, x0, x1, y0;
  } cases[] = {
      {TextAnchor::UpperLeft, TextAlignment::Left, 0, -40, 0, 0, -20},
      {TextAnchor::UpperCenter, TextAlignment::Center, -50, -40, -50, -30, -20},
      {TextAnchor::UpperRight, TextAlignment::Right, -100, -40, -100, -60, -20},
      {TextAnchor::MiddleLeft, TextAlignment::Right, 0, -20, 0, 40, 0},
      {TextAnchor::MiddleCenter, TextAlignment::Left, -50, -20, -50, -50, 0},
      {TextAnchor::MiddleRight, TextAlignment::Center, -100, -20, -100, -80, 0},
      {TextAnchor::LowerLeft, TextAlignment::Center, 0, 0, 0, 20, 20},
      {TextAnchor::LowerCenter, TextAlignment::Right, -50, 0, -50, -10, 20},
      {TextAnchor::LowerRight, TextAlignment::Left, -100, 0, -100, -100, 20},
  };
  const float widths[] = {100, 60};
  for (const Case& c : cases) {
    TextLine lines[2];
    TextBox box = LayoutText(widths, 20, c.anchor, c.alignment, lines);
    const std::string at = std::to_string(static_cast<int>(c.anchor)) + "/" +
                           std::to_string(static_cast<int>(c.alignment));
    EXPECT_EQ(box.width, 100) << at;
    EXPECT_EQ(box.height, 40) << at;
    EXPECT_EQ(box.left, c.left) << at;
    EXPECT_EQ(box.bottom, c.bottom) << at;
    EXPECT_EQ(lines[0].x, c.x0) << at;
    EXPECT_EQ(lines[1].x, c.x1) << at;
    EXPECT_EQ(lines[0].y, c.y0) << at;
    EXPECT_EQ(lines[1].y, c.y0 - 20) << at;
    EXPECT_EQ(lines[1].width, 60) << at;
  }
}

// Lines break at '\n' and, past the limit, at the last space that keeps a line within it; a
// word longer than the limit stands alone, and no limit breaks nothing.
TEST(TextLayoutTest, LinesBreakAtSpacesPastTheirLimit) {
  auto width = [](std::string_view l) { return static_cast<float>(l.size()); };
  struct Case {
    std::string_view text;
    float limit;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"No signed Contract", 0, {"No signed Contract"}},
      {"No signed Contract", 18, {"No signed Contract"}},
      {"No signed Contract", 10, {"No signed", "Contract"}},
      {"No signed Contract", 6, {"No", "signed", "Contract"}},
      {"KRL tournament", 5, {"KRL", "tournament"}},
      {"tournament", 5, {"tournament"}},
      {"NOT\nAVAILABLE", 20, {"NOT", "AVAILABLE"}},
      {"a b\r\nc d", 1, {"a", "b", "c", "d"}},
      {"", 4, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.limit));
    std::vector<std::string_view> out;
    BreakLines(c.text, c.limit, width, out);
    EXPECT_EQ(out, c.lines);
  }
}

TEST(TextLayoutTest, Utf8ReadsCharactersAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::vector<char32_t> expected;
  } cases[] = {
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0x61, 0xE9, 0x20AC, 0x1F600}},
      {"\xC3", {0xFFFD}},                                      // cut short
      {"\xC3(", {0xFFFD, '('}},                                // not followed by a continuation
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},                          // overlong
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // a surrogate
      {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past the last plane
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got;
    for (size_t i = 0; i < c.text.size();) got.push_back(NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

// The image's pixel (x, y) is red.
bool IsRed(const RenderImage& img, int x, int y) {
  return img.GetPixel(x, y) == Color32{255, 0, 0, 255};
}

TEST(RasterizerTest, ARectangleCoversThePixelsWhoseCentresItHolds) {
  RenderImage img(10, 10);
  Canvas canvas(img);
  canvas.Clear({0, 0, 0, 255});
  canvas.FillRect(2, 3, 5, 7.5f, kRed);
  canvas.FillRect(-4, -4, 0.4f, 20, kRed);  // reaches no pixel centre
  int count = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 3 && y < 7;
      EXPECT_EQ(IsRed(img, x, y), inside) << x << "," << y;
      count += IsRed(img, x, y);
    }
  EXPECT_EQ(count, 12);
  // A point not a number draws nothing; a polygon far beyond every side fills the image.
  const Vec2 bad[3] = {{NAN, 1}, {8, 8}, {1, 8}};
  canvas.FillConvex(bad, 3, kRed);
  EXPECT_EQ(img.GetPixel(5, 7), (Color32{0, 0, 0, 255}));
  canvas.FillRect(-1e30f, -1e30f, 1e30f, 1e30f, kRed);
  EXPECT_TRUE(IsRed(img, 0, 0) && IsRed(img, 9, 9));
}

TEST(RasterizerTest, HalfAlphaBlendsAndTrianglesSharingAnEdgeCoverItOnce) {
  RenderImage img(16, 16);
  Canvas canvas(img);
  canvas.Clear({0, 0, 200, 255});
  // The square (1,1)-(15,15) as two triangles of one diagonal, half transparent.
  const Color half{1, 0, 0, 0.5f};
  const Vec2 a[3] = {{1, 1}, {15, 1}, {15, 15}}, b[3] = {{1, 1}, {15, 15}, {1, 15}};
  canvas.FillConvex(a, 3, half);
  canvas.FillConvex(b, 3, half);
  for (int y = 1; y < 15; ++y)
    for (int x = 1; x < 15; ++x) {
      const Color32 p = img.GetPixel(x, y);
      EXPECT_NEAR(p.r, 128, 1) << x << "," << y;
      EXPECT_NEAR(p.b, 100, 1) << x << "," << y;
      EXPECT_EQ(p.a, 255);
    }
  EXPECT_EQ(img.GetPixel(0, 0), (Color32{0, 0, 200, 255}));
}

TEST_F(RenderFixture, TheScreenIsScaledToTheImage) {
  // An orthographic camera 10 units high; a red quad over the view's left half, a green one over
  // its top-right quarter drawn by a second camera.
  Camera& cam = Cam("Cam", {0, 0, -10});
  cam.orthographic = true;
  const float halfWidth = 5.0f * 1920 / 1080;
  Quad("Left", {-halfWidth / 2, 0, 0}, {halfWidth, 10, 1}).color = kRed;
  Camera& hud = Cam("Hud", {0, 100, -10}, 1);
  hud.orthographic = true;
  Quad("TopRight", {halfWidth / 2, 102.5f, 0}, {halfWidth, 5, 1}).color = {0, 1, 0, 1};
  for (auto [width, height] : {std::pair{192, 108}, std::pair{96, 54}}) {
    RenderImage img(width, height);
    RenderWorld(w, img);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const Color32 p = img.GetPixel(x, y);
        const bool left = x < width / 2, top = y >= height / 2;
        const Color32 want = left  ? Color32{255, 0, 0, 255}
                             : top ? Color32{0, 255, 0, 255}
                                   : kRenderBackground;
        ASSERT_EQ(p, want) << width << ": " << x << "," << y;
      }
  }
}

// The cameras draw into the screen's picture: the whole screen from 16:9 to 37:18, else the
// nearer of the two shapes, centred between black bars.
TEST(ScreenPicture, TheScreenFromSixteenByNineToThirtySevenByEighteenElseBetweenBars) {
  struct Case {
    int width, height;
    ScreenRect picture;
  } cases[] = {
      {1920, 1080, {0, 0, 1920, 1080}},   {1280, 720, {0, 0, 1280, 720}},
      {2160, 1080, {0, 0, 2160, 1080}},   {2340, 1200, {0, 0, 2340, 1200}},
      {2220, 1080, {0, 0, 2220, 1080}},   {1024, 768, {0, 96, 1024, 576}},
      {1280, 800, {0, 40, 1280, 720}},    {1000, 1000, {0, 218, 1000, 563}},
      {1080, 2400, {0, 896, 1080, 608}},  {2400, 1080, {90, 0, 2220, 1080}},
      {2560, 1080, {170, 0, 2220, 1080}}, {3840, 1080, {810, 0, 2220, 1080}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Screen::SetSize(c.width, c.height));
    EXPECT_EQ(Screen::picture(), c.picture) << c.width << "x" << c.height;
  }
  Screen::Reset();
}

// On a 4:3 and a 21:9 screen a camera's whole view is drawn inside the picture, the bars stay
// black, and a touch in a bar reaches nothing while one on the picture reaches what is drawn
// there.
TEST_F(RenderFixture, OffAPicturesShapeTheViewIsDrawnBetweenBarsAndTouchedThere) {
  Camera& cam = Cam("Cam", {0, 0, -10});
  cam.orthographic = true;  // 10 units high
  Quad("Wall", {0, 0, 0}, {100, 100, 1}).color = kRed;
  GameObject& button = Object("Button", {0, 0, 0});
  button.AddComponent<BoxCollider>().size = {100, 100, 0.1f};
  struct Case {
    int width, height;
    ScreenRect picture;
  } cases[] = {{1024, 768, {0, 96, 1024, 576}}, {2560, 1080, {170, 0, 2220, 1080}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    ASSERT_TRUE(Screen::SetSize(c.width, c.height));
    const CameraView view = cam.View();
    EXPECT_EQ(view.pixelX, c.picture.x);
    EXPECT_EQ(view.pixelY, c.picture.y);
    EXPECT_EQ(view.pixelWidth, c.picture.width);
    EXPECT_EQ(view.pixelHeight, c.picture.height);
    EXPECT_FLOAT_EQ(cam.aspect(), static_cast<float>(c.picture.width) / c.picture.height);
    // The view's top-left corner lands on the picture's.
    const float halfWidth = 5.0f * cam.aspect();
    const Vec3 corner = view.WorldToScreenPoint({-halfWidth, 5.0f, 0.0f});
    EXPECT_NEAR(corner.x, c.picture.x, 0.01);
    EXPECT_NEAR(corner.y, c.picture.y + c.picture.height, 0.01);
    // Half the screen's size: every pixel of the picture red, every other one black.
    RenderImage img(c.width / 2, c.height / 2);
    RenderWorld(w, img);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const bool on = 2 * x >= c.picture.x && 2 * x < c.picture.x + c.picture.width &&
                        2 * y >= c.picture.y && 2 * y < c.picture.y + c.picture.height;
        const Color32 want = on ? Color32{255, 0, 0, 255} : kRenderBars;
        ASSERT_EQ(img.GetPixel(x, y), want) << x << "," << y;
      }
    RaycastHit hit;
    const ScreenPoint inBar{c.picture.x > 0 ? c.picture.x / 2.0f : c.width / 2.0f,
                            c.picture.y > 0 ? c.picture.y / 2.0f : c.height / 2.0f};
    EXPECT_FALSE(Physics::Raycast(view.ScreenPointToRay({inBar.x, inBar.y}), hit));
    const Vec2 onPicture{c.picture.x + 1.0f, c.picture.y + 1.0f};
    ASSERT_TRUE(Physics::Raycast(view.ScreenPointToRay(onPicture), hit));
    EXPECT_EQ(hit.collider, button.GetComponent<BoxCollider>());
  }
}

TEST_F(RenderFixture, TextsDrawInsideTheirBoxAndAsBarsWithoutAFont) {
  Screen::SetSize(1780, 1000);  // a picture's shape: no bars
  Camera& cam = Cam("Cam", {0, 0, -10});
  cam.orthographic = true;  // 10 units high: an em of 0.4 is 40 pixels
  TextMesh& t = Object("Label", {0, 0, 0}).AddComponent<TextMesh>("HH\nH");
  t.anchor = TextAnchor::MiddleCenter;
  t.color = kRed;
  auto bounds = [](const RenderImage& img, int& x0, int& y0, int& x1, int& y1) {
    x0 = y0 = 1 << 20, x1 = y1 = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.GetPixel(x, y).r > 128) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
  };
  RenderImage img(1780, 1000);
  RenderWorld(w, img);
  int x0, y0, x1, y1;
  bounds(img, x0, y0, x1, y1);
  // Two lines of capitals about 29 pixels tall (0.73 em) each, centred on the middle.
  ASSERT_GE(x1, 0) << "nothing drawn";
  EXPECT_NEAR((x0 + x1) / 2.0, 890, 4);
  EXPECT_NEAR((y0 + y1) / 2.0, 500, 8);
  EXPECT_NEAR(x1 - x0, (0.75 + 0.55) * 40, 6);  // "HH": an advance and the ink of an H
  EXPECT_NEAR(y1 - y0, 40 * 1.16 + 29, 8);      // a line apart, plus one capital

  SetTextFont("/nonexistent/font.ttf");
  Transcript::Get().Clear();
  RenderWorld(w, img);
  RenderWorld(w, img);
  EXPECT_EQ(Transcript::Get().Count("log", "font /nonexistent/font.ttf"), 1);
  bounds(img, x0, y0, x1, y1);
  // Bars of the lines' boxes: "HH" is 2 x 0.55 em wide, the two lines 2 x 1.15 em tall.
  EXPECT_NEAR(x1 - x0 + 1, 44, 1);
  EXPECT_NEAR(y1 - y0 + 1, 92, 1);
  EXPECT_NEAR((y0 + y1 + 1) / 2.0, 500, 1);
}

// A window draws again only when its picture changes: each change of what a picture is drawn
// from draws anew, and what it draws is what a full drawing gives.
TEST_F(RenderFixture, APictureIsDrawnAgainOnlyWhenItChanges) {
  Camera& cam = Cam("Cam", {0, 0, -10});
  cam.orthographic = true;
  Visual& quad = Quad("Quad", {0, 0, 0}, {4, 4, 1});
  quad.color = kRed;
  TextMesh& text = Object("Label", {0, 3, 0}).AddComponent<TextMesh>("Hi");
  RenderImage shown(192, 108);
  RenderMemo memo;
  auto sameAsAFullDrawing = [&](const char* what) {
    RenderImage fresh(shown.width(), shown.height());
    RenderWorld(w, fresh);
    for (int y = 0; y < fresh.height(); ++y)
      for (int x = 0; x < fresh.width(); ++x)
        ASSERT_EQ(shown.GetPixel(x, y), fresh.GetPixel(x, y)) << what << " " << x << "," << y;
  };
  EXPECT_TRUE(RenderWorld(w, shown, memo));
  // The first drawing reads the font, so the next one draws once more.
  RenderWorld(w, shown, memo);
  EXPECT_FALSE(RenderWorld(w, shown, memo));
  sameAsAFullDrawing("unchanged");
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a colour",
       [&] {
         quad.color = {0, 0, 1, 1};
       }},
      {"a position", [&] { quad.transform().localPosition.SetX(0.5f); }},
      {"a text", [&] { text.SetText("Ho"); }},
      {"a text's colour", [&] { text.color = kRed; }},
      {"an object hidden", [&] { quad.gameObject().SetActive(false); }},
      {"the camera moved", [&] { cam.transform().localPosition.SetY(1); }},
  };
  for (const Change& c : changes) {
    c.make();
    EXPECT_TRUE(RenderWorld(w, shown, memo)) << c.what;
    EXPECT_FALSE(RenderWorld(w, shown, memo)) << c.what;
    sameAsAFullDrawing(c.what);
  }
  // Another size, or another image, is drawn anew.
  shown.Resize(96, 54);
  EXPECT_TRUE(RenderWorld(w, shown, memo));
  sameAsAFullDrawing("resized");
  RenderImage other(96, 54);
  EXPECT_TRUE(RenderWorld(w, other, memo));
}

}  // namespace
}  // namespace krl
