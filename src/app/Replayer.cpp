/*
 * Replays a recording by holding one waiting line that the game's next action must match.
 * BeginFrame supplies the frame time, the input source and host consume that frame's lines as the
 * game polls and calls, AfterFrame compares the state check, and Finish expects the end line. They
 * share one position through Head and Pop, so a missing, extra or reordered action shows up as a
 * mismatch. The first failure is kept and stops further lines from being consumed.
 */
#include "app/Replayer.h"

#include "bridge/DesktopHost.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/platform/Host.h"

namespace hc {
namespace {

using rec::Line;

constexpr double kHeadlessFrame = 1.0 / 60.0;

/// Gives each frame the input events recorded for it; live input is not read.
class ReplayInputSource : public eng::InputSource {
 public:
  explicit ReplayInputSource(Replayer* replay) : replay_(replay) {}
  // Takes the run of Input and Caps lines that is waiting and stops at the first line of another
  // kind or frame. The touch and mouse flags keep their last value until another Caps line comes.
  void Poll(std::vector<eng::InputEvent>& out) override {
    long long frame = eng::Time::frameCount();
    while (!replay_->failed()) {
      const Line& l = replay_->Head();
      if (l.frame != frame || (l.kind != Line::Kind::Input && l.kind != Line::Kind::Caps)) break;
      if (l.kind == Line::Kind::Input) {
        out.push_back(l.input);
      } else {
        touch_ = l.touch;
        mouse_ = l.mouse;
      }
      replay_->Pop();
    }
  }
  bool touchSupported() const override { return touch_; }
  bool mousePresent() const override { return mouse_; }

 private:
  Replayer* replay_;
  bool touch_ = true, mouse_ = true;
};

/// Answers host calls and delivers host messages as recorded. A recording
/// made with the desktop host gets a desktop host beside it for what that host
/// shows (the simulated video, toasts); its own answers are dropped.
class ReplayHost : public eng::NativeHost {
 public:
  ReplayHost(Replayer* replay, std::unique_ptr<eng::NativeHost> presenter) : replay_(replay) {
    if (presenter) shown_.SetHost(std::move(presenter));
  }
  const char* name() const override { return "replay"; }

  // The game must make the recorded call in the same frame with the same operation and argument,
  // compared after live folder paths are mapped to recorded ones. Once the replay has failed,
  // calls consume nothing.
  eng::HostResult Call(const std::string& operation, const std::string& argument) override {
    if (replay_->failed()) return eng::HostResult::Fail("the replay has stopped");
    long long frame = eng::Time::frameCount();
    const Line& call = replay_->Head();
    if (call.kind != Line::Kind::Call || call.frame != frame || call.operation != operation ||
        call.argument != replay_->AsRecorded(argument)) {
      replay_->Diverge("made host call " + eng::Log::Quote(operation, 40) + " (" + eng::Log::Quote(argument, 40) +
                       ") at frame " + std::to_string(frame));
      return eng::HostResult::Fail("the replay went another way");
    }
    replay_->Pop();
    // The presenter gets the live argument, not its recorded form, and its result is ignored in
    // favour of the recorded one.
    if (eng::NativeHost* shown = shown_.host()) shown->Call(operation, argument);
    // Answers the host gave from inside the call, then its result.
    while (!replay_->failed()) {
      // Read afresh on each pass: if a delivered message makes the game call the host again, that
      // inner call consumes its own lines first.
      const Line& next = replay_->Head();
      if (next.frame == frame && next.kind == Line::Kind::Message) {
        replay_->Pop();
        bridge()->DeliverNow(next.receiver, next.callback, next.payload);
        continue;
      }
      if (next.frame == frame && next.kind == Line::Kind::Result) {
        replay_->Pop();
        return {next.ok, next.error};
      }
      replay_->Diverge("went on after host call " + eng::Log::Quote(operation, 40) + " at frame " +
                       std::to_string(frame) + " before its result");
    }
    return eng::HostResult::Fail("the replay went another way");
  }

  void Update() override {
    if (eng::NativeHost* shown = shown_.host()) {
      shown->Update();
      shown_.TakeQueued();
    }
    long long frame = eng::Time::frameCount();
    // Delivers messages only while they are next in line; one recorded inside a call waits behind
    // its Call line and is left to Call.
    while (!replay_->failed()) {
      const Line& next = replay_->Head();
      if (next.frame != frame || next.kind != Line::Kind::Message) break;
      replay_->Pop();
      bridge()->DeliverNow(next.receiver, next.callback, next.payload);
    }
  }

 private:
  Replayer* replay_;
  eng::HostBridge shown_;  // holds the presenting host; never installed in the engine
};

}  // namespace

Replayer::Replayer(rec::Recording recording, std::string file)
    : recording_(std::move(recording)), file_(std::move(file)) {}

Replayer::~Replayer() = default;

std::string Replayer::AsRecorded(const std::string& argument) const {
  return rec::MovedPath(argument, dataFolder_, recording_.header.dataFolder);
}

// Keeps the first reason only, since one mismatch can cause others. The line number in the text is
// that of the waiting line.
void Replayer::Diverge(const std::string& what) {
  if (failed()) return;
  const Line& h = Head();
  failure_ = file_ + ":" + std::to_string(h.number) + ": the replay " + what + " where the recording has " +
             rec::Describe(h) + " (the game went another way)";
}

// A waiting line from an earlier frame means the game never reached it: with a call of frame 11
// still waiting, starting frame 12 fails. The end line is exempt from that test, but a window
// recording still needs a Frame line here. Other recordings use 1/60 s and consume nothing.
bool Replayer::BeginFrame(long long frame, double& dt) {
  if (failed()) return false;
  const Line& h = Head();
  if (h.kind != Line::Kind::End && h.frame < frame) {
    Diverge("reached frame " + std::to_string(frame));
    return false;
  }
  dt = kHeadlessFrame;
  if (!recording_.header.window) return true;
  if (h.kind != Line::Kind::Frame || h.frame != frame) {
    Diverge("needs the time of frame " + std::to_string(frame));
    return false;
  }
  dt = h.dt;
  Pop();
  return true;
}

// Returns true without comparing when the waiting line is not this frame's check; an event left
// over from this frame is caught by the next BeginFrame or by Finish.
bool Replayer::AfterFrame(long long frame, const std::string& scene, const std::string& state) {
  if (failed()) return false;
  const Line& h = Head();
  if (h.kind != Line::Kind::Check || h.frame != frame) return true;
  const std::string since = lastMatched_ > 0 ? "; it matched at frame " + std::to_string(lastMatched_)
                                             : "; no check matched before";
  if (h.scene != scene) {
    failure_ = file_ + ":" + std::to_string(h.number) + ": at frame " + std::to_string(frame) + " the replay is in " +
               eng::Log::Quote(scene, 40) + " where the recording was in " + eng::Log::Quote(h.scene, 40) + since +
               " (the game went another way)";
    return false;
  }
  if (h.state != state) {
    failure_ = file_ + ":" + std::to_string(h.number) + ": at frame " + std::to_string(frame) +
               " the game's state (digest " + state + ") differs from the recording's (" + h.state + ")" + since +
               " (the game went another way)";
    return false;
  }
  lastMatched_ = frame;
  Pop();
  return true;
}

// With frames() at 100, quitting after frame 99 fails and after 100 passes, unless the replay had
// already failed.
bool Replayer::QuitAfter(long long frame) {
  if (frame >= frames() || failed()) return !failed();
  Diverge("quit after frame " + std::to_string(frame));
  return false;
}

// The end line must be waiting, so leftover events fail here even when the profile digest would
// match.
bool Replayer::Finish(long long framesRun, const std::string& profileDigest) {
  if (failed()) return false;
  const Line& h = Head();
  if (h.kind != Line::Kind::End) {
    Diverge("ended after frame " + std::to_string(framesRun));
    return false;
  }
  if (h.profile != profileDigest) {
    failure_ = file_ + ":" + std::to_string(h.number) + ": the profile after the replay (digest " + profileDigest +
               ") differs from the recorded one (" + h.profile + "): the game went another way";
    return false;
  }
  return true;
}

std::unique_ptr<eng::InputSource> Replayer::MakeInputSource() { return std::make_unique<ReplayInputSource>(this); }

// Only a desktop recording gets a presenter; without one, Call and Update skip that step. The
// host, like the input source, holds a plain pointer to this Replayer, which must outlive both.
std::unique_ptr<eng::NativeHost> Replayer::MakeHost() {
  std::unique_ptr<eng::NativeHost> shown;
  if (recording_.header.host == "desktop") shown = std::make_unique<DesktopHost>();
  return std::make_unique<ReplayHost>(this, std::move(shown));
}

}  // namespace hc
