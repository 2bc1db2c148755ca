#pragma once
// BrawnManager: the player profile. Coins, stamina points (brawns) and the
// clock that refills them, unlocked levels, the level to play next, the
// starter pack, the music and sound switches and a control sensitivity.
//
// Every persistent value lives in the settings store (eng::Prefs) under a
// fixed key. Getters keep an in-memory copy and read the store again while
// the copy holds its "not read yet" value; every change is written and
// flushed at once, so it survives the process being killed right after.
// Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace hc {

/// What one run of the stamina refill step leaves for the main menu.
struct BrawnRefill {
  /// Seconds until the next brawn; none while stamina is at or above the cap.
  std::optional<int> countdownSeconds;
  /// The stamina value changed in this step (refresh its display).
  bool brawnsChanged = false;
};

class BrawnManager {
 public:
  using Clock = std::chrono::system_clock;
  using TimePoint = Clock::time_point;

  /// The current time as the refill clock sees it; tests replace it and put
  /// back DefaultNow when done.
  static std::function<TimePoint()> Now;
  static TimePoint DefaultNow() { return Clock::now(); }

  /// The single profile of the process: made on first use, never destroyed.
  static BrawnManager& instance();

  /// The game uses instance(); tests build their own over a store of their own.
  BrawnManager() = default;
  BrawnManager(const BrawnManager&) = delete;
  BrawnManager& operator=(const BrawnManager&) = delete;

  // Coins ---------------------------------------------------------------------
  /// A negative stored balance reads as 0.
  int32_t Coins();
  void Coins(int32_t value);
  /// Saturates at 0 and at the largest int32 instead of wrapping.
  void AddCoins(int32_t coinsNum);
  /// No balance check (callers compare with Coins() before spending); stops at 0.
  void DelCoins(int32_t coinsNum);
  /// A purchase: takes `price` when the balance holds it and returns true;
  /// otherwise (or for a negative price) changes nothing and returns false.
  bool SpendCoins(int32_t price);

  // Brawns --------------------------------------------------------------------
  /// A negative stored stamina reads as 0.
  int32_t Brawns();
  void Brawns(int32_t value);
  /// Rewards: no cap, stamina may go above BrawnsMax (saturating, never wrapping).
  void AddBrawns(int32_t brawnNum);
  /// Time credit: never raises stamina past BrawnsMax.
  void AddBrawnByTime(int32_t brawnNum);
  /// Start time of the refill clock as stored text. With nothing stored, the
  /// current time (kept in memory only).
  std::string GetBrawnsTime();
  void GetBrawnsTime(const std::string& text);

  // Switches ------------------------------------------------------------------
  // One rule for every reader (settings panel, audio manager): 0 is off,
  // anything else on; a value that cannot be read (another type, not a
  // number) reads as the default, 0.
  static bool SwitchOn(float value) { return value != 0.0f; }
  bool MusicOn() { return SwitchOn(MusicValue()); }
  bool SoundOn() { return SwitchOn(SoundValue()); }
  float MusicValue();
  void MusicValue(float value);
  void ChangeMusicValue(int32_t value);
  float SoundValue();
  void SoundValue(float value);
  void ChangeSoundValue(int32_t value);

  // Levels --------------------------------------------------------------------
  /// 1 to MaxLevel: level 1 is always open, whatever is stored.
  int32_t Levels();
  void Levels(int32_t value);
  /// No cap here; the getter reads values above MaxLevel as MaxLevel.
  void NextLevel();
  void ToMaxLevel();

  // Starter pack --------------------------------------------------------------
  int32_t PackGetState();
  void PackGetState(int32_t value);
  void GetPack();
  bool IsGetPack();

  // Sensitivity ---------------------------------------------------------------
  float Sensitivity();
  void Sensitivity(float value);
  void ChangeSensitivity(float sensNum);

  // Flows shared by several panels ---------------------------------------------

  /// The stamina refill step; the main menu runs it once per frame while shown.
  BrawnRefill RefillStep();
  /// Spending a brawn to start a level: false (nothing spent) when stamina is
  /// 0 or less, and the caller offers the stamina panel instead.
  bool SpendBrawn();
  /// Start scene, first run: switches on music and sound (the flag stays 0).
  /// Returns whether the defaults were written.
  bool StartSceneFirstRun();
  /// Main menu, first run: full stamina, the clock starting now, level 1,
  /// sensitivity 4, then the flag. Returns whether the defaults were written.
  bool MainMenuFirstRun();
  /// A won level unlocks the next one when it was the highest unlocked one.
  void UnlockAfterWin(int32_t wonLevel);
  /// The level after `levelId`, wrapping from the last back to 1.
  static int32_t NextLevelId(int32_t levelId);

  // Text forms ----------------------------------------------------------------

  /// Countdown shown by the main menu: minutes and seconds, "mm:ss".
  static std::string FormatCountdown(int seconds);
  /// Refill clock text: ISO 8601 UTC to the whole second, "2024-05-01T13:04:05Z".
  static std::string FormatTime(TimePoint t);
  /// Reads FormatTime's form, and the older local forms "M/d/yyyy h:mm:ss AM"
  /// (or 24-hour without AM/PM) and "yyyy/M/d H:mm:ss" (also with '-'), which
  /// are taken as local time. None when the text is none of these, or names a
  /// time more than a century from now (the clock type could not hold it).
  static std::optional<TimePoint> ParseTime(const std::string& text);

  // Fields, in the profile's declaration order -------------------------------
  // The caches hold "not read yet" values: coins 0, brawns -1, levels 1,
  // refill time empty; the getters read the store again while they hold them.
  int32_t coins = 0;
  const std::string CoinsPPName = "TestCoins";
  int32_t brawns = -1;
  const std::string BrawnsPPName = "TestBrawns";
  const int32_t BrawnsMax = 10;
  const int32_t BrawnsTime = 300;
  std::string getBrawnsTime;
  const std::string BrawnsTimePPName = "TestBrawnsTime";
  float musicValue = 1.0f;
  const std::string MusicPPName = "GameMusicValue";
  float soundValue = 1.0f;
  const std::string SoundPPName = "GameSoundValue";
  /// Level (1-based) to load next; memory only.
  int32_t tempLevelId = 1;
  static constexpr int32_t MaxLevel = 7;
  const std::string levelSaveName = "TestLevels";
  int32_t levels = 1;
  const std::string SavePackGetState = "TestPackGetState";
  int32_t packGetState = 0;
  float sensitivity = 2.0f;
  const std::string SensitivityPPName = "TestSensitivity";
  static inline const std::string SaveCurrentBike = "CurrentBikeNum";
  static inline const std::string SaveBikeName = "RunItemBike";
  static inline const std::string firstValueName = "FirstTestValue";

 private:
  void StoreInt(const std::string& key, int32_t value);
  void StoreFloat(const std::string& key, float value);
  void StoreString(const std::string& key, const std::string& value);
};

}  // namespace hc
