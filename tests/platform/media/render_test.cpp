#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/World.h"
#include "platform/input/Screen.h"
#include "platform/media/Camera.h"
#include "platform/media/Cursor.h"
#include "platform/media/Graphics.h"
#include "platform/media/ImageEffect.h"
#include "platform/media/Material.h"
#include "platform/media/PostEffects.h"
#include "platform/media/QualitySettings.h"
#include "platform/media/RenderTexture.h"
#include "platform/media/ScreenCapture.h"
#include "platform/media/ScreenSettings.h"
#include "platform/media/Shader.h"
#include "platform/media/SystemInfo.h"

namespace krl {
namespace {

// Notes each render with its id and what it was given; marks the image it hands on.
struct Probe : ImageEffect {
  std::vector<std::string>* log = nullptr;
  std::string id;
  void OnRenderImage(RenderImage& src, RenderImage& dst) override {
    log->push_back(id + " " + std::to_string(src.width()) + "x" + std::to_string(src.height()) +
                   (src.GetPixel(0, 0).r ? " marked" : ""));
    Graphics::Blit(src, dst);
    dst.SetPixel(0, 0, {255, 0, 0, 255});
  }
};

// An effect in the manner of the game's own: its material made once, parameters from fields.
struct Painterly : ImageEffect {
  std::shared_ptr<Shader> shader = Shader::Find("Painterly");
  std::shared_ptr<Material> material;
  float Radius = 1.9f;
  int made = 0;
  void OnRenderImage(RenderImage& src, RenderImage& dst) override {
    if (!material || material->shader() != shader) {
      material = Material::Create(shader);
      material->dontSave = true;
      ++made;
    }
    material->SetFloat("_Radius", Radius);
    Graphics::Blit(src, dst, material);
    src.DiscardContents();
  }
};

TEST(RenderImageTest, WrittenPixelsGoWithEachClearAndEachNewSize) {
  const Color32 black{0, 0, 0, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  RenderImage img(4, 3);
  EXPECT_EQ(img.byteCount(), 48u);
  EXPECT_EQ(img.GetPixel(3, 2), black);
  img.SetPixel(1, 1, red);
  img.SetPixel(2, 1, red);
  EXPECT_EQ(img.GetPixel(1, 1), red);
  img.Clear();
  EXPECT_TRUE(img.blank());
  EXPECT_EQ(img.GetPixel(1, 1), black);
  img.SetPixel(0, 0, blue);  // the first write after a clear: the old ones must not come back
  EXPECT_EQ(img.GetPixel(2, 1), black);
  EXPECT_EQ(img.data()[1 * 4 + 1], black);
  EXPECT_EQ(img.data()[0], blue);
  img.Resize(4, 3);  // the same size: blank again
  EXPECT_EQ(img.bytes()[0], 0);
  EXPECT_EQ(img.bytes()[3], 255);
  RenderImage copy(2, 2);
  copy.SetPixel(1, 1, red);
  img.SetPixel(3, 2, red);
  copy.CopyFrom(img);
  EXPECT_EQ(copy.width(), 4);
  EXPECT_EQ(copy.GetPixel(3, 2), red);
  EXPECT_EQ(copy.GetPixel(1, 1), black);
  img.Clear();
  copy.CopyFrom(img);
  EXPECT_TRUE(copy.blank());
  EXPECT_EQ(copy.data()[4 * 2 + 3], black);
}

TEST(ImageEffects, RunInComponentOrderAndChainTheirImages) {
  std::vector<std::string> log;
  World w;
  GameObject* go = nullptr;
  w.Build([&] {
    go = &w.CreateObject("Cam");
    go->AddComponent<Camera>();
    const char* ids[] = {"a", "off", "b"};
    for (const char* id : ids) {
      auto& p = go->AddComponent<Probe>();
      p.log = &log;
      p.id = id;
    }
    go->GetComponents<Probe>()[1]->SetEnabled(false);
  });
  w.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a 1920x1080", "b 1920x1080 marked"}));
  EXPECT_EQ(Graphics::blitCount(), 2);

  // Each frame starts from a blank picture; the camera's target sets the size.
  log.clear();
  go->GetComponent<Camera>()->targetTexture = RenderTexture::Create(640, 360);
  w.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a 640x360", "b 640x360 marked"}));

  // A disabled camera, or one on an inactive object, renders nothing.
  log.clear();
  go->GetComponent<Camera>()->SetEnabled(false);
  w.Frame();
  go->GetComponent<Camera>()->SetEnabled(true);
  go->SetActive(false);
  w.Frame();
  EXPECT_TRUE(log.empty());
}

TEST(ImageEffects, CamerasRenderByDepthThenCreationOrder) {
  std::vector<std::string> log;
  World w;
  w.Build([&] {
    struct {
      const char* id;
      float depth;
    } cams[] = {{"front", 1}, {"back", -1}, {"front2", 1}};
    for (const auto& c : cams) {
      auto& go = w.CreateObject(c.id);
      go.AddComponent<Camera>().depth = c.depth;
      auto& p = go.AddComponent<Probe>();
      p.log = &log;
      p.id = c.id;
    }
  });
  w.Frame();
  EXPECT_EQ(log,
            (std::vector<std::string>{"back 1920x1080", "front 1920x1080", "front2 1920x1080"}));
}

TEST(ImageEffects, MaterialMadeOnceAndParametersReachTheBlit) {
  World w;
  Painterly* fx = nullptr;
  w.Build([&] {
    auto& go = w.CreateObject("Cam");
    go.AddComponent<Camera>();
    fx = &go.AddComponent<Painterly>();
  });
  w.RunFrames(3);
  EXPECT_EQ(fx->made, 1);
  EXPECT_EQ(Graphics::blitCount(), 3);
  ASSERT_EQ(Graphics::lastBlitMaterial(), fx->material);
  EXPECT_TRUE(fx->material->dontSave);
  EXPECT_FLOAT_EQ(fx->material->GetFloat("_Radius"), 1.9f);
  fx->shader = Shader::Find("Other");  // a new shader makes a new material at the next render
  fx->Radius = 3.0f;
  w.Frame();
  EXPECT_EQ(fx->made, 2);
  EXPECT_EQ(fx->material->shader()->name(), "Other");
  EXPECT_FLOAT_EQ(Graphics::lastBlitMaterial()->GetFloat("_Radius"), 3.0f);

  // Platform effects are plain passes, switched by their enabled flag.
  auto& dof = fx->gameObject().AddComponent<DepthOfField>();
  dof.blurSampleCount = BlurSampleCount::Low;
  w.Frame();
  EXPECT_EQ(Graphics::blitCount(), 6);
  EXPECT_EQ(Graphics::lastBlitMaterial(), nullptr);
}

TEST(MaterialTest, FloatParametersByName) {
  Material m(Shader::Find("Edge"));
  EXPECT_EQ(m.shader(), Shader::Find("Edge"));  // one shader per name
  EXPECT_EQ(Shader::Find(""), nullptr);
  EXPECT_FALSE(m.HasProperty("_DeltaX"));
  EXPECT_EQ(m.GetFloat("_DeltaX"), 0.0f);
  m.SetFloat("_DeltaX", 0.005f);
  m.SetFloat("_DeltaX1", -0.00019f);
  m.SetFloat("_DeltaX", 0.01f);
  EXPECT_TRUE(m.HasProperty("_DeltaX"));
  EXPECT_FLOAT_EQ(m.GetFloat("_DeltaX"), 0.01f);
  EXPECT_FLOAT_EQ(m.GetFloat("_DeltaX1"), -0.00019f);
  EXPECT_EQ(m.floatCount(), 2u);
}

TEST(CameraTest, AspectPixelSizeViewAndMain) {
  World w;
  Camera *a = nullptr, *b = nullptr;
  w.Build([&] {
    auto& untagged = w.CreateObject("Plain");
    untagged.AddComponent<Camera>();
    auto& ga = w.CreateObject("A");
    ga.tag = "MainCamera";
    a = &ga.AddComponent<Camera>();
    auto& gb = w.CreateObject("B");
    gb.tag = "MainCamera";
    b = &gb.AddComponent<Camera>();
  });
  EXPECT_EQ(Camera::main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), b);
  b->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);

  EXPECT_FLOAT_EQ(a->aspect(), 1920.0f / 1080.0f);
  a->SetAspect(37.0f / 18.0f);
  a->SetAspect(0.0f);  // ignored
  EXPECT_FLOAT_EQ(a->aspect(), 37.0f / 18.0f);
  a->ResetAspect();
  a->targetTexture = RenderTexture::Create(800, 600);
  EXPECT_FLOAT_EQ(a->aspect(), 800.0f / 600.0f);
  EXPECT_EQ(a->pixelWidth(), 800);

  a->transform().SetPosition({1, 2, 3});
  a->orthographic = true;
  a->orthographicSize = 4;
  a->nearClipPlane = 2;
  CameraView v = a->View();
  EXPECT_EQ(v.position, (Vec3{1, 2, 3}));
  EXPECT_TRUE(v.orthographic);
  EXPECT_EQ(v.orthographicSize, 4.0f);
  EXPECT_EQ(v.nearClipPlane, 2.0f);
  EXPECT_EQ(v.pixelHeight, 600);
  EXPECT_FLOAT_EQ(v.aspect, 800.0f / 600.0f);
}

TEST(RenderTextureTest, SizeAndSampleCountsStayValid) {
  struct Case {
    int in, samples;
  } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {7, 4}, {8, 8}, {16, 8}};
  RenderTexture rt(1200, 540);
  for (const auto& c : cases) {
    rt.SetAntiAliasing(c.in);
    EXPECT_EQ(rt.antiAliasing(), c.samples) << c.in;
  }
  rt.SetHeight(0);  // a third of a tiny screen still leaves one pixel
  rt.SetWidth(800);
  EXPECT_EQ(rt.height(), 1);
  EXPECT_EQ(rt.width(), 800);
  EXPECT_FALSE(rt.created());
  EXPECT_TRUE(rt.Create());
  EXPECT_TRUE(rt.created());
  rt.Release();
  EXPECT_FALSE(rt.created());
}

TEST(Settings, GameSettingsBelongToTheWorldDeviceFactsToTheProcess) {
  {
    World w;
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_EQ(ScreenSettings::sleepTimeout(), ScreenSettings::SystemSetting);
    QualitySettings::SetVSyncCount(0);
    QualitySettings::SetAntiAliasing(0);
    ScreenSettings::SetSleepTimeout(ScreenSettings::NeverSleep);
    Shader::SetGlobalMaximumLOD(1000);
    Cursor::SetVisible(false);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    EXPECT_EQ(ScreenSettings::sleepTimeout(), -1);
    EXPECT_EQ(Shader::globalMaximumLOD(), 1000);
    EXPECT_FALSE(Cursor::visible());
    QualitySettings::SetAntiAliasing(5);
    EXPECT_EQ(QualitySettings::antiAliasing(), 4);
    QualitySettings::SetVSyncCount(9);
    EXPECT_EQ(QualitySettings::vSyncCount(), 4);
    EXPECT_FALSE(QualitySettings::SetQualityLevel(99));
    EXPECT_TRUE(QualitySettings::SetQualityLevel(0));
    EXPECT_EQ(QualitySettings::names()[QualitySettings::GetQualityLevel()], "Fastest");
    ScreenSettings::SetSleepTimeout(-7);
    EXPECT_EQ(ScreenSettings::sleepTimeout(), ScreenSettings::SystemSetting);
    SystemInfo::SetSystemMemorySize(3200);
  }
  World next;  // a new run starts from the defaults
  EXPECT_EQ(QualitySettings::vSyncCount(), 1);
  EXPECT_TRUE(Cursor::visible());
  EXPECT_EQ(SystemInfo::systemMemorySize(), 3200);
  SystemInfo::Reset();
  EXPECT_EQ(SystemInfo::systemMemorySize(), SystemInfo::kDefaultSystemMemorySize);
}

// Decodes with libpng itself; returns false when the bytes are no PNG.
bool DecodePng(const std::vector<uint8_t>& bytes, png_image& img, std::vector<uint8_t>& rgba) {
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return false;
  img.format = PNG_FORMAT_RGBA;
  rgba.resize(PNG_IMAGE_SIZE(img));
  return png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr) != 0;
}

// FNV-1a, 64 bits: enough to tell one encoding from another.
uint64_t Fingerprint(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// The bytes of a cover stay the same from one build to the next (the encoder's settings, its
// filters and its compression), so that a save written again with an unchanged picture is the
// same file. A blank image has an encoder of its own; any other takes the general one.
TEST(ScreenCaptureTest, PngBytesStayTheSame) {
  RenderImage pattern(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      pattern.SetPixel(x, y,
                       {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5),
                        static_cast<uint8_t>((x * y) & 255), static_cast<uint8_t>(255 - x)});
  // Written, so encoded the general way, with the pixels of a blank image.
  RenderImage black(64, 32);
  black.SetPixel(5, 5, {0, 0, 0, 255});
  RenderImage corners(64, 32);
  corners.SetPixel(0, 0, {255, 0, 0, 255});
  corners.SetPixel(63, 31, {0, 0, 255, 128});
  struct Case {
    const char* what;
    RenderImage image;
    size_t size;
    uint64_t fingerprint;
  };
  const Case cases[] = {
      {"a blank full-HD screen", RenderImage(1920, 1080), 11167, 0x6b4fa59ad2836eccull},
      {"a blank 64 x 32 screen", RenderImage(64, 32), 193, 0x866505ffb2e89f95ull},
      {"one pixel", RenderImage(1, 1), 98, 0x77edbbca73ebf855ull},
      {"a blank column", RenderImage(1, 7), 113, 0xc730fe95443fb247ull},
      {"a blank row", RenderImage(7, 1), 100, 0xc121bf6da7cd2210ull},
      {"a blank 2 x 2", RenderImage(2, 2), 102, 0xc29547d8fcff9eccull},
      {"a tall blank", RenderImage(3, 1000), 2597, 0x601a2ef19be7087bull},
      {"a wide blank", RenderImage(1000, 3), 117, 0x64ba05401fdecc5full},
      {"a blank 640 x 480", RenderImage(640, 480), 2617, 0x12f727d29431e134ull},
      {"black pixels written", black, 160, 0xb6b3b588c456909eull},
      {"two corners set", corners, 170, 0x708ebeab6d8ece20ull},
      {"every pixel different", pattern, 1557, 0x1f134a0f273a3323ull},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> png = EncodeToPNG(c.image);
    EXPECT_EQ(png.size(), c.size) << c.what;
    EXPECT_EQ(Fingerprint(png), c.fingerprint) << c.what;
  }
}

// A blank image is written by an encoder of its own. Its bytes must hold every check a reader
// makes (each chunk's CRC, the stream's checksum, the rows' filters) and read back as the same
// opaque black pixels as the general encoding of those pixels, at every shape of image.
TEST(ScreenCaptureTest, BlankImagesReadBackAsTheGeneralEncodingsPixels) {
  const std::pair<int, int> sizes[] = {{1, 1},    {1, 7},     {7, 1},      {2, 2},
                                       {3, 1000}, {1000, 3},  {64, 32},    {65, 3},
                                       {86, 2},   {640, 480}, {1920, 1080}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const std::vector<uint8_t> png = EncodeToPNG(RenderImage(w, h));
    // The deflate stream inflates to the rows exactly: None then the pixels for the first, Up
    // then zeros for the others.
    std::vector<uint8_t> idat;
    for (size_t at = 8; at + 12 <= png.size();) {
      const size_t n = size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 |
                       size_t{png[at + 2]} << 8 | png[at + 3];
      ASSERT_LE(at + 12 + n, png.size());
      const uLong crc = crc32(crc32(0L, Z_NULL, 0), &png[at + 4], static_cast<uInt>(n + 4));
      const size_t c = at + 8 + n;
      EXPECT_EQ(
          crc, uLong{png[c]} << 24 | uLong{png[c + 1]} << 16 | uLong{png[c + 2]} << 8 | png[c + 3]);
      if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
        idat.insert(idat.end(), png.begin() + static_cast<long>(at + 8),
                    png.begin() + static_cast<long>(at + 8 + n));
      at += 12 + n;
    }
    const size_t row = 4 * static_cast<size_t>(w) + 1;
    std::vector<uint8_t> rows(row * static_cast<size_t>(h) + 1);
    uLongf size = rows.size();
    ASSERT_EQ(uncompress(rows.data(), &size, idat.data(), idat.size()), Z_OK);
    ASSERT_EQ(size, row * static_cast<size_t>(h));
    for (size_t i = 0; i < size; ++i) {
      const size_t y = i / row, x = i % row;
      const uint8_t want = y == 0 ? (x > 0 && x % 4 == 0 ? 255 : 0) : (x == 0 ? 2 : 0);
      ASSERT_EQ(rows[i], want) << "row " << y << ", byte " << x;
    }
    RenderImage written(w, h);
    written.SetPixel(0, 0, {0, 0, 0, 255});
    png_image a, b;
    std::vector<uint8_t> blank, general;
    ASSERT_TRUE(DecodePng(png, a, blank));
    ASSERT_TRUE(DecodePng(EncodeToPNG(written), b, general));
    EXPECT_EQ(a.width, static_cast<png_uint_32>(w));
    EXPECT_EQ(a.height, static_cast<png_uint_32>(h));
    EXPECT_EQ(blank, general);
  }
}

TEST(ScreenCaptureTest, CaptureHasTheScreenSizeAndRoundTripsThroughPng) {
  ASSERT_TRUE(Screen::SetSize(64, 32));
  RenderImage shot = ScreenCapture::Capture();
  Screen::Reset();
  EXPECT_EQ(shot.width(), 64);
  EXPECT_EQ(shot.height(), 32);
  EXPECT_TRUE(shot.blank());
  shot.SetPixel(0, 0, {255, 0, 0, 255});    // bottom-left
  shot.SetPixel(63, 31, {0, 0, 255, 128});  // top-right
  ASSERT_EQ(shot.byteCount(), 64u * 32u * 4u);
  EXPECT_EQ(shot.bytes()[0], 255);

  std::vector<uint8_t> png = EncodeToPNG(shot);
  const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  ASSERT_GT(png.size(), sizeof signature);
  EXPECT_EQ(std::memcmp(png.data(), signature, sizeof signature), 0);

  png_image img;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(DecodePng(png, img, rgba));
  EXPECT_EQ(img.width, 64u);
  EXPECT_EQ(img.height, 32u);
  auto px = [&](int x, int rowFromTop) {
    const uint8_t* p = &rgba[(static_cast<size_t>(rowFromTop) * 64 + static_cast<size_t>(x)) * 4];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(px(0, 31), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(px(63, 0), (std::vector<int>{0, 0, 255, 128}));
  EXPECT_EQ(px(10, 10), (std::vector<int>{0, 0, 0, 255}));  // blank is opaque black

  // An image with no pixels encodes to nothing; a huge size is cut, never overflowed.
  EXPECT_TRUE(EncodeToPNG(RenderImage(0, 10)).empty());
  EXPECT_TRUE(EncodeToPNG(RenderImage()).empty());
  RenderImage huge(-5, 1 << 30);
  EXPECT_EQ(huge.width(), 0);
  EXPECT_EQ(huge.height(), RenderImage::kMaxSide);
}

}  // namespace
}  // namespace krl
