// The display helpers: the wide-screen flag, camera aspects, render-target sizes, effect
// cut-backs on small devices and the three shader effects.
#include <gtest/gtest.h>

#include "PortalFixture.h"
#include "core/CamTargetTexture.h"
#include "core/CameraAspectRatio.h"
#include "core/DestroyGO.h"
#include "core/ForceAspectRatio.h"
#include "core/Kuwuhara.h"
#include "core/OrthoCam.h"
#include "core/SimpleChromaticAberration.h"
#include "core/Sobel.h"
#include "core/UserPref.h"
#include "platform/media/Camera.h"
#include "platform/media/Graphics.h"
#include "platform/media/PostEffects.h"
#include "platform/media/RenderTexture.h"
#include "platform/media/SystemInfo.h"

namespace krl {
namespace {

class Display : public PortalTest {};

TEST_F(Display, WideScreensAreTwiceAsWideAsHighInWholeNumbers) {
  struct Case {
    int width, height;
    bool wide;
    float aspect, quadWidth;
  } cases[] = {
      {2400, 1080, true, 2.0555556f, 5.696f},  // 2.22 drops to 2
      {2160, 1080, true, 2.0555556f, 5.696f},  // exactly 2
      {2340, 1200, false, 1.8571428f, 5.15f},  // 1.95 drops to 1
      {1920, 1080, false, 1.8571428f, 5.15f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(OrthoCam::IsWide(c.width, c.height), c.wide);
    ASSERT_TRUE(Screen::SetSize(c.width, c.height));
    World w;
    OrthoCam* oc = nullptr;
    GameObject* quad = nullptr;
    w.Build([&] {
      GameObject& go = w.CreateObject("Cam");
      go.AddComponent<Camera>();
      quad = &w.CreateObject("Quad", &go.transform());
      oc = &go.AddComponent<OrthoCam>();
      oc->CamQuad = quad;
    });
    // Set at creation, before any start hook.
    EXPECT_EQ(oc->Wide, c.wide);
    ASSERT_TRUE(oc->Cam);
    EXPECT_FLOAT_EQ(oc->Cam->aspect(), c.aspect);
    EXPECT_FLOAT_EQ(quad->transform().localScale.x, c.quadWidth);
    EXPECT_FLOAT_EQ(quad->transform().localScale.y, 2.772521f);
    EXPECT_EQ(oc->Cam->transparencySortMode, TransparencySortMode::Orthographic);
  }
  // A screen with no height (headless, minimised) is not wide rather than a division by zero.
  EXPECT_FALSE(OrthoCam::IsWide(1920, 0));
  EXPECT_FALSE(OrthoCam::IsWide(0, 0));
  EXPECT_FALSE(OrthoCam::IsWide(1920, -5));
}

TEST_F(Display, WithoutAQuadTheNearPlaneComesIn) {
  World w;
  Camera* cam = nullptr;
  w.Build([&] {
    GameObject& go = w.CreateObject("Cam");
    cam = &go.AddComponent<Camera>();
    cam->nearClipPlane = 2.0f;
    go.AddComponent<OrthoCam>();
  });
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.3f);
}

TEST_F(Display, SmallDevicesLoseTheVignetteAndTheFinerBlur) {
  ASSERT_TRUE(Screen::SetSize(64, 32));  // small pictures for the effects' passes
  struct Case {
    int memory;
    bool vignette;
    BlurSampleCount blur;
  } cases[] = {
      {3200, false, BlurSampleCount::Low},   {3201, true, BlurSampleCount::Low},
      {4000, true, BlurSampleCount::Low},    {4200, true, BlurSampleCount::Low},
      {4201, true, BlurSampleCount::Medium},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memory);
    SystemInfo::SetSystemMemorySize(c.memory);
    World w;
    OrthoCam* oc = nullptr;
    w.Build([&] {
      GameObject& go = w.CreateObject("Cam");
      go.AddComponent<Camera>();
      go.AddComponent<VignetteAndChromaticAberration>().SetEnabled(!c.vignette);
      go.AddComponent<DepthOfField>();
      oc = &go.AddComponent<OrthoCam>();
    });
    w.Frame();
    ASSERT_TRUE(oc->Vig);
    ASSERT_TRUE(oc->DOF);
    EXPECT_EQ(oc->Vig->enabled(), c.vignette);
    EXPECT_EQ(oc->DOF->blurSampleCount, c.blur);
  }
  // Neither effect on the object: nothing to cut back.
  World w;
  OrthoCam* bare = nullptr;
  w.Build([&] {
    GameObject& go = w.CreateObject("Bare");
    go.AddComponent<Camera>();
    bare = &go.AddComponent<OrthoCam>();
  });
  w.Frame();
  EXPECT_FALSE(bare->Vig);
  EXPECT_FALSE(bare->DOF);
}

TEST_F(Display, RenderTargetsFollowTheGraphicsSetting) {
  ASSERT_TRUE(Screen::SetSize(2400, 1080));
  struct Case {
    const char* key;
    int width, height;
  } cases[] = {
      {"Low", 800, 360},
      {"Normal", 1200, 540},
      {"High", 2400, 1080},
      {"Ultra", 640, 480},  // an unknown key leaves the scene's size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    World w;
    UserPref& record = MakeRecord(w);
    w.Frame();  // the record has read the local settings when the showcase camera starts
    record.ResSelected = c.key;
    record.RTAA = 4;
    std::shared_ptr<RenderTexture> target = RenderTexture::Create(640, 480);
    w.Build([&] {
      GameObject& go = w.CreateObject("View");
      auto& cam = go.AddComponent<Camera>();
      cam.targetTexture = target;
      go.AddComponent<CamTargetTexture>().Cam = &cam;
    });
    w.Frame();
    EXPECT_EQ(target->width(), c.width);
    EXPECT_EQ(target->height(), c.height);
    EXPECT_EQ(target->antiAliasing(), 4);
  }
}

TEST_F(Display, AspectHelpersAndTheSelfRemovingObject) {
  World w;
  Camera *pinned = nullptr, *forced = nullptr;
  ForceAspectRatio* force = nullptr;
  w.Build([&] {
    GameObject& a = w.CreateObject("Pinned");
    pinned = &a.AddComponent<Camera>();
    a.AddComponent<CameraAspectRatio>();
    GameObject& b = w.CreateObject("Forced");
    forced = &b.AddComponent<Camera>();
    force = &b.AddComponent<ForceAspectRatio>();
    w.CreateObject("Flash").AddComponent<DestroyGO>();
  });
  EXPECT_FLOAT_EQ(pinned->aspect(), 1.7777778f);
  EXPECT_EQ(pinned->transparencySortMode, TransparencySortMode::Orthographic);
  w.Frame();
  EXPECT_FLOAT_EQ(forced->aspect(), 16.0f / 9.0f);
  force->horizontal = 4;
  force->vertical = 3;
  w.Frame();
  EXPECT_FLOAT_EQ(forced->aspect(), 4.0f / 3.0f);
  force->vertical = 0;  // no ratio: the aspect stays
  w.Frame();
  EXPECT_FLOAT_EQ(forced->aspect(), 4.0f / 3.0f);
  // DestroyGO: gone 0.5 s of game time after its creation, not before, and not while time stands.
  EXPECT_NE(w.Find("Flash"), nullptr);
  w.SetTimeScale(0);
  w.RunFor(1.0);
  EXPECT_NE(w.Find("Flash"), nullptr);
  w.SetTimeScale(1);
  w.RunFor(0.3);  // 0.4 s of game time since its creation (three frames ran above)
  EXPECT_NE(w.Find("Flash"), nullptr);
  w.RunFor(0.1);
  EXPECT_EQ(w.Find("Flash"), nullptr);
}

TEST_F(Display, EffectsHandTheirFieldsToOneMaterialPerShader) {
  World w;
  Kuwuhara* k = nullptr;
  SimpleChromaticAberration* s = nullptr;
  Sobel* e = nullptr;
  w.Build([&] {
    GameObject& go = w.CreateObject("Cam");
    go.AddComponent<Camera>();
    k = &go.AddComponent<Kuwuhara>();
    k->shader = Shader::Find("KRL/Kuwuhara");
    s = &go.AddComponent<SimpleChromaticAberration>();
    s->shader = Shader::Find("KRL/SimpleChromaticAberration");
    s->GradThresh = 0.25f;
    s->ColorThreshold = 0.5f;
    e = &go.AddComponent<Sobel>();
    e->shader = Shader::Find("KRL/Sobel");
  });
  long blits = Graphics::blitCount();
  w.Frame();
  EXPECT_EQ(Graphics::blitCount(), blits + 3);
  struct Param {
    ShaderEffect* fx;
    const char* name;
    float value;
  } params[] = {
      {k, "_Radius", 1.9f},      {s, "_GradThresh", 0.25f}, {s, "_ColorThreshold", 0.5f},
      {e, "_DeltaX", 0.005f},    {e, "_DeltaY", 0.005f},    {e, "_DeltaX1", -0.00019f},
      {e, "_DeltaY1", -0.0002f},
  };
  for (const auto& p : params) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(p.fx->material);
    EXPECT_TRUE(p.fx->material->dontSave);
    EXPECT_EQ(p.fx->material->shader(), p.fx->shader);
    EXPECT_FLOAT_EQ(p.fx->material->GetFloat(p.name), p.value);
  }
  EXPECT_EQ(Graphics::lastBlitMaterial(), e->material);
  // Made once, reused; a field changed at run time reaches the same material.
  std::shared_ptr<Material> first = k->material;
  k->Radius = 3.0f;
  w.Frame();
  EXPECT_EQ(k->material, first);
  EXPECT_FLOAT_EQ(first->GetFloat("_Radius"), 3.0f);
  // A new shader makes a new material at the next render.
  k->shader = Shader::Find("KRL/KuwuharaFast");
  w.Frame();
  EXPECT_NE(k->material, first);
  EXPECT_EQ(k->material->shader(), k->shader);
  // No shader: the picture passes through and nothing breaks.
  k->shader = nullptr;
  w.Frame();
  EXPECT_FALSE(k->material);
}

}  // namespace
}  // namespace krl
