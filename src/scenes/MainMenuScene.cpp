#include "scenes/MainMenuScene.h"

#include "core/CamTargetTexture.h"
#include "core/CameraAspectRatio.h"
#include "core/Kuwuhara.h"
#include "core/LoadingManager.h"
#include "core/OrthoCam.h"
#include "core/SimpleChromaticAberration.h"
#include "platform/anim/Animator.h"
#include "platform/input/Screen.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/PostEffects.h"
#include "platform/media/RenderTexture.h"
#include "platform/media/Shader.h"
#include "platform/media/TextMesh.h"
#include "scenes/glue/MainMenuStandIn.h"

namespace krl::scenes {

namespace {

using P = CurveProperty;

const std::vector<ClipDef>& LoadingScreenClipTable() {
  static const std::vector<ClipDef> kClips = {
      {"LoadingIn",
       0.5f,
       WrapMode::Once,
       {{0.5f, "StartLoading"}},  // the panel covers the view from here
       {{"LoadingPanel", P::Active, {{0, 1}}},
        {"LoadingPanel", P::LocalScaleY, {{0, 0}, {0.5f, 1}}}}},
      {"LoadingOut",
       0.5f,
       WrapMode::Once,
       {},
       {{"LoadingPanel", P::Active, {{0, 1}, {0.5f, 0}}},
        {"LoadingPanel", P::LocalScaleY, {{0, 1}, {0.5f, 0}}}}},
  };
  return kClips;
}

}  // namespace

const ClipLibrary& LoadingScreenClips() {
  ClipLibrary& lib = ClipLibrary::Get("LoadingScreen");
  if (!lib.Has("LoadingIn")) {
    auto states = lib.AddController("LoadingScreen");
    for (const ClipDef& c : LoadingScreenClipTable())
      states->AddState(c.name, lib.Add(MakeClip(c)));
  }
  return lib;
}

Obj LoadingScreen() {
  auto music = AudioClip::Create("LoadingMusic", 12.0f);
  return std::move(
      Obj("LoadingScreen")
          .With(Comp<Animator>().Do([](Animator& a) {
            a.SetController(LoadingScreenClips().FindController("LoadingScreen"));
            // The pause menu starts a load while time stands still.
            a.updateMode = AnimatorUpdateMode::RealTime;
          }))
          .Holds({
              std::move(
                  Obj("LoadingCamera")
                      .At({0, 0, -10})
                      .Inactive()
                      .With(
                          Comp<Camera>()
                              .Set(&Camera::orthographic, true)
                              .Set(&Camera::depth,
                                   20.0f),  // over every scene camera and the logo's
                          Comp<CameraAspectRatio>(),
                          // A painterly blur over whatever the screen showed when the load began.
                          Comp<Kuwuhara>().Set(&ShaderEffect::shader, Shader::Find("KRL/Kuwuhara")),
                          // Plays while the loading camera is up: from the covered view to the
                          // close.
                          Comp<AudioSource>(music)
                              .Set(&AudioSource::loop, true)
                              .Set(&AudioSource::playOnAwake, true))),
              std::move(Obj("LoadingPanel").Inactive()),
              std::move(Obj("TipText").At({0, -2, 0}).With(Comp<TextMesh>())),
          })
          .ThenWith(Comp<LoadingManager>()
                        .Ref("ThisCam", "./LoadingCamera")
                        .Ref("TipText", "./TipText")
                        .Ref("LoadingMusic", "./LoadingCamera")));
}

void BuildLoadingScreen(World& w) { BuildDefinition(w, {LoadingScreen()}); }

Definition MainMenuScene() {
  return {
      LoadingScreen(),
      // The menu camera: fitted to the screen's shape, its effects cut back on small devices.
      std::move(
          Obj(LoadingManager::kSceneCameraHolder)
              .Tag("MainCamera")
              .At({0, 1.5f, -10})
              .With(Comp<Camera>().Set(&Camera::fieldOfView, 40.0f))
              .Holds({std::move(Obj("MenuBackdrop").At({0, 0, 12}))})
              .ThenWith(Comp<VignetteAndChromaticAberration>(), Comp<DepthOfField>(),
                        Comp<SimpleChromaticAberration>().Set(
                            &ShaderEffect::shader, Shader::Find("KRL/SimpleChromaticAberration")),
                        Comp<OrthoCam>().Ref("CamQuad", "./MenuBackdrop"))),
      // The robot showcase renders into a texture sized by the graphics setting.
      std::move(Obj("ShowcaseCamera")
                    .At({0, 1, -6})
                    .With(Comp<Camera>()
                              .Set(&Camera::depth, -1.0f)
                              .Set(&Camera::targetTexture,
                                   RenderTexture::Create(Screen::width(), Screen::height())),
                          Comp<CamTargetTexture>().Ref("Cam", "."))),
      std::move(Obj("MainMenu").With(Comp<MainMenuStandIn>())),
  };
}

}  // namespace krl::scenes
