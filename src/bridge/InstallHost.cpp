/*
 * Picks the host that answers the game's calls, hands it to the engine's host bridge, and
 * registers the component types that go with it. InstallHost adds the bridge system first and then
 * gives it one host: the activity's on Android, elsewhere the scripted or desktop one the settings
 * ask for. Files that cannot be used are logged and start-up goes on. RegisterBridgeComponents is
 * a separate step that also connects the built-in pictures to the receiver.
 */
#include "bridge/InstallHost.h"

#include <memory>

#include "bridge/ADCanvasIconInfo.h"
#include "bridge/ADCanvasInfo.h"
#include "bridge/AdBtnAnime.h"
#include "bridge/AdShow.h"
#include "bridge/AdShowDesktop.h"
#include "bridge/AdShowIcon.h"
#include "bridge/AdShowNotBtnView.h"
#include "bridge/AdShowSideBar.h"
#include "bridge/AdShowTurn.h"
#include "bridge/AdShowView.h"
#include "bridge/AdaptScreen.h"
#include "bridge/ClientIdeMessage.h"
#include "bridge/DesktopHost.h"
#include "bridge/JADMask.h"
#include "bridge/JAutomaticPollingAd.h"
#include "bridge/JOperateFunction.h"
#include "bridge/JPP.h"
#include "bridge/JPPDetails.h"
#include "bridge/JPrivacyPolicy.h"
#include "bridge/ScriptedHost.h"
#include "bridge/VivoRpkAdModle.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Host.h"

#ifdef __ANDROID__
#include <SDL_system.h>

#include "bridge/AndroidHost.h"
#endif

namespace hc {
namespace {

// Only the exact kind "scripted" takes the first branch; every other value gives the desktop host.
// Unlike MakeAndroidHost, this returns a host even when a file cannot be read.
std::unique_ptr<eng::NativeHost> MakeHost(const HostSettings& s) {
  if (s.kind == "scripted") {
    ScriptedHost::Script script;
    if (!s.script.empty()) {
      // The command line checked the file; a failure here means it changed since.
      std::string error;
      // On failure `script` keeps its default-constructed state, and the reason for the log comes
      // back through `error`.
      if (auto parsed = ScriptedHost::Load(s.script, error)) {
        script = std::move(*parsed);
      } else {
        eng::Log::Error("--host-script ", s.script, ": ", error, "; every request succeeds instead");
      }
    }
    eng::Log::Info("host: scripted", s.script.empty() ? " (every request succeeds)" : " from " + s.script);
    return std::make_unique<ScriptedHost>(std::move(script));
  }
  std::string channel;
  DesktopHost::SampleAds samples;
  std::vector<DesktopHost::OperateEvent> operate;
  // Without a configuration file the three values stay empty and go to the desktop host like that.
  if (!s.config.empty()) {
    // The locals are filled through the pointers; a non-empty return is the error text.
    if (std::string err = DesktopHost::CheckConfigFile(s.config, &channel, &samples, &operate); !err.empty())
      eng::Log::Error("--host-config ", s.config, ": ", err, "; the default configuration is used");
  }
  eng::Log::Info("host: desktop", s.config.empty() ? "" : " with the configuration of " + s.config,
                 samples.nativeAd.empty() ? "" : ", a sample native ad", samples.iconAd.empty() ? "" : ", a sample icon ad",
                 operate.empty() ? "" : ", " + std::to_string(operate.size()) + " operate events");
  return std::make_unique<DesktopHost>(std::move(channel), std::move(samples), std::move(operate));
}

#ifdef __ANDROID__
// On a device the host is the activity SDL runs, which implements
// com.handclinic.host.HostOperations; this is SDL's main thread, attached to the VM.
std::unique_ptr<eng::NativeHost> MakeAndroidHost() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());  // a local reference
  JavaVM* vm = nullptr;
  // Preset for the case where Create is never reached and so cannot give a reason of its own.
  std::string error = "SDL gives no Java environment or no activity";
  std::unique_ptr<AndroidHost> host;
  // The tests run left to right, so GetJavaVM is not called through a null env.
  if (env && activity && env->GetJavaVM(&vm) == JNI_OK) host = AndroidHost::Create(vm, activity, error);
  // Released only after Create has used it, and on failure too; a JNI local reference otherwise
  // lives until the thread's native call returns to Java.
  if (env && activity) env->DeleteLocalRef(activity);
  if (!host) {
    eng::Log::Error("host: the Android host cannot be used: ", error, "; every host call fails");
    return nullptr;
  }
  eng::Log::Info("host: android");
  return host;
}
#endif

}  // namespace

void InstallHost(eng::Engine& engine, const HostSettings& settings) {
  auto* bridge = engine.AddSystem<eng::HostBridge>();
#ifdef __ANDROID__
  (void)settings;  // on a device the host is always the activity SDL runs
  // This may hand over null, when no Android host could be made.
  bridge->SetHost(MakeAndroidHost());
#else
  // The bridge receives the host as a unique_ptr; nothing here keeps a pointer to it.
  bridge->SetHost(MakeHost(settings));
#endif
  // A first scene without a host receiver gets one with the run's other managers (app/RunManagers.cpp).
}

// Each type is registered under a string equal to its class name, so a new bridge component needs
// its own line here.
void RegisterBridgeComponents() {
  eng::RegisterComponent<ClientIdeMessage>("ClientIdeMessage");
  eng::RegisterComponent<AdShow>("AdShow");
  eng::RegisterComponent<AdBtnAnime>("AdBtnAnime");
  eng::RegisterComponent<AdShowDesktop>("AdShowDesktop");
  eng::RegisterComponent<AdShowIcon>("AdShowIcon");
  eng::RegisterComponent<AdShowSideBar>("AdShowSideBar");
  eng::RegisterComponent<AdShowTurn>("AdShowTurn");
  eng::RegisterComponent<AdShowView>("AdShowView");
  eng::RegisterComponent<AdShowNotBtnView>("AdShowNotBtnView");
  eng::RegisterComponent<AdaptScreen>("AdaptScreen");
  eng::RegisterComponent<JAutomaticPollingAd>("JAutomaticPollingAd");
  eng::RegisterComponent<ADCanvasInfo>("ADCanvasInfo");
  eng::RegisterComponent<ADCanvasIconInfo>("ADCanvasIconInfo");
  eng::RegisterComponent<JADMask>("JADMask");
  eng::RegisterComponent<JOperateFunction>("JOperateFunction");
  eng::RegisterComponent<JPP>("JPP");
  eng::RegisterComponent<JPPDetails>("JPPDetails");
  eng::RegisterComponent<JPrivacyPolicy>("JPrivacyPolicy");
  eng::RegisterComponent<VivoRpkAdModle>("VivoRpkAdModle");
  // callImgArr without a picture: the operate component's built-in one.
  ClientIdeMessage::builtInPictures = &JOperateFunction::RunPictures;
}

}  // namespace hc
