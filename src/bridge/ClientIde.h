/*
 * Holds the fixed vocabulary for talking to the host: integer codes for audio and text names for
 * the other operations. A name is passed as it stands to the host call, as ClientIdeMessage does
 * with Ready at the end of Awake, and the Android host calls the Java method of exactly that name.
 * The strings are therefore a contract with the host side, while the C++ constant names can change
 * freely.
 */
#pragma once
// ClientIde: the host's operation catalogue, shared by the game and the host.
// The integers are the audio operation codes of the audio entries.
namespace hc {

struct ClientIde {
  // Odd codes belong to the music entries and even ones to sound: 3 sets music and 4 sets sound.
  static constexpr int PlayMusic = 1;
  static constexpr int PlaySound = 2;
  static constexpr int SetMusic = 3;
  static constexpr int SetSound = 4;
  static constexpr int StopMusic = 5;
  static constexpr int StopSound = 6;
  static constexpr int PauseMusic = 7;
  static constexpr int PauseSound = 8;

  // Spelling and case must match the host's methods letter for letter, including forms such as
  // "showIconNavtive"; a corrected spelling on this side alone would name a method the host does
  // not have.
  static constexpr const char* Img = "CustomizeImg";
  static constexpr const char* Interstitial = "ADInterstitial";
  static constexpr const char* Video = "ADShowVideo";
  static constexpr const char* NativeNt = "ADShowNativeNt";
  static constexpr const char* Native = "ADShowNative";
  static constexpr const char* iconNative = "showIconNavtive";
  static constexpr const char* ShowBanner = "showBanner";
  static constexpr const char* HideBanner = "hideBanner";
  static constexpr const char* GetADInfo = "getAdInfo";
  static constexpr const char* HideNative = "ADHideNative";
  static constexpr const char* Quit = "ADShowQuit";
  static constexpr const char* MoreExciting = "ADShowMoreExciting";
  static constexpr const char* Yscl = "YinSiZhengCe";
  static constexpr const char* YsclVal = "YinSiZhengCeVal";
  static constexpr const char* Alert = "ADShowAlert";
  static constexpr const char* Toast = "ADShowTost";
  static constexpr const char* TestNative = "TestADShowNative";
  static constexpr const char* TestInterstitial = "TestADInterstitial";
  static constexpr const char* TestVideo = "TestADShowVideo";
  static constexpr const char* Ready = "onReady";
  static constexpr const char* ChannelInfo = "onChannelInfo";
  static constexpr const char* Logout = "onLogout";
  static constexpr const char* ABPath = "onAbPath";
  static constexpr const char* ReqOperate = "onReqOperate";
  static constexpr const char* onSideBar = "onShowSideCardView";
  static constexpr const char* onInit = "onInit";
  static constexpr const char* EnterGame = "onEnterGame";
  static constexpr const char* vibShort = "onVibrateShort";
  static constexpr const char* vibLong = "onVibrateLong";
  static constexpr const char* hasShortcut = "onHasShortcutInstalled";
  static constexpr const char* installShortcut = "onInstallShortcut";
  static constexpr const char* isShortcut = "isStartupByShortcut";
};

}  // namespace hc
