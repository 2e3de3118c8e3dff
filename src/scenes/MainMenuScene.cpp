#include "scenes/MainMenuScene.h"

#include "core/CamTargetTexture.h"
#include "core/CameraAspectRatio.h"
#include "core/Kuwuhara.h"
#include "core/LoadingManager.h"
#include "core/OrthoCam.h"
#include "core/SimpleChromaticAberration.h"
#include "platform/anim/Animator.h"
#include "platform/input/Screen.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/PostEffects.h"
#include "platform/media/RenderTexture.h"
#include "platform/media/Shader.h"
#include "platform/media/TextMesh.h"
#include "scenes/MainMenuStandIn.h"

namespace krl::scenes {

namespace {

void FillLoadingScreenClips(ClipLibrary& lib) {
  auto in = lib.Add("LoadingIn", 0.5f);
  in->AddCurve("LoadingPanel", CurveProperty::Active, {{0, 1}});
  in->AddCurve("LoadingPanel", CurveProperty::LocalScaleY, {{0, 0}, {0.5f, 1}});
  in->AddEvent(0.5f, "StartLoading");  // the panel covers the view from here
  auto out = lib.Add("LoadingOut", 0.5f);
  out->AddCurve("LoadingPanel", CurveProperty::Active, {{0, 1}, {0.5f, 0}});
  out->AddCurve("LoadingPanel", CurveProperty::LocalScaleY, {{0, 1}, {0.5f, 0}});
  auto states = lib.AddController("LoadingScreen");
  states->AddState("LoadingIn", in);
  states->AddState("LoadingOut", out);
}

}  // namespace

const ClipLibrary& LoadingScreenClips() {
  ClipLibrary& lib = ClipLibrary::Get("LoadingScreen");
  if (!lib.Has("LoadingIn")) FillLoadingScreenClips(lib);
  return lib;
}

void BuildLoadingScreen(World& w) {
  GameObject& go = w.CreateObject("LoadingScreen");
  auto& animator = go.AddComponent<Animator>();
  animator.SetController(LoadingScreenClips().FindController("LoadingScreen"));
  // The pause menu starts a load while time stands still.
  animator.updateMode = AnimatorUpdateMode::RealTime;

  GameObject& cam = w.CreateObject("LoadingCamera", &go.transform());
  cam.transform().localPosition = {0, 0, -10};
  cam.SetActive(false);
  auto& c = cam.AddComponent<Camera>();
  c.orthographic = true;
  c.depth = 20;  // over every scene camera and the logo screen's
  cam.AddComponent<CameraAspectRatio>();
  // A painterly blur over whatever the screen showed when the load began.
  cam.AddComponent<Kuwuhara>().shader = Shader::Find("KRL/Kuwuhara");
  // Plays while the loading camera is up: from the covered view to the close.
  auto& music = cam.AddComponent<AudioSource>(AudioClip::Create("LoadingMusic", 12.0f));
  music.loop = true;
  music.playOnAwake = true;

  GameObject& panel = w.CreateObject("LoadingPanel", &go.transform());
  panel.SetActive(false);
  GameObject& tip = w.CreateObject("TipText", &go.transform());
  tip.transform().localPosition = {0, -2, 0};

  auto& lm = go.AddComponent<LoadingManager>();
  lm.ThisCam = &cam;
  lm.TipText = &tip.AddComponent<TextMesh>();
  lm.LoadingMusic = &music;
}

void BuildMainMenu(World& w) {
  BuildLoadingScreen(w);

  // The menu camera: fitted to the screen's shape, its effects cut back on small devices.
  GameObject& holder = w.CreateObject(LoadingManager::kSceneCameraHolder);
  holder.tag = "MainCamera";
  holder.transform().localPosition = {0, 1.5f, -10};
  auto& cam = holder.AddComponent<Camera>();
  cam.fieldOfView = 40;
  GameObject& quad = w.CreateObject("MenuBackdrop", &holder.transform());
  quad.transform().localPosition = {0, 0, 12};
  holder.AddComponent<VignetteAndChromaticAberration>();
  holder.AddComponent<DepthOfField>();
  holder.AddComponent<SimpleChromaticAberration>().shader =
      Shader::Find("KRL/SimpleChromaticAberration");
  holder.AddComponent<OrthoCam>().CamQuad = &quad;

  // The robot showcase renders into a texture sized by the graphics setting.
  GameObject& view = w.CreateObject("ShowcaseCamera");
  view.transform().localPosition = {0, 1, -6};
  auto& vc = view.AddComponent<Camera>();
  vc.depth = -1;
  vc.targetTexture = RenderTexture::Create(Screen::width(), Screen::height());
  view.AddComponent<CamTargetTexture>().Cam = &vc;

  w.CreateObject("MainMenu").AddComponent<MainMenuStandIn>();
}

}  // namespace krl::scenes
