/*
 * Turns a running game into the lines of a recording. Open and Start set up the file and its
 * header; after that the wrapped input source writes events as the game polls them, and the host
 * callbacks write calls, results and messages as they happen, so lines stand in the order things
 * occurred. All of them share one writer, and lines made through Now carry the engine's current
 * frame count. Finish writes the end line last and closes the file.
 */
#include "app/Recorder.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/input/InputSystem.h"

namespace hc {
namespace {

using rec::Line;

// A line of this kind on the current frame.
Line Now(Line::Kind kind) {
  Line l;
  l.kind = kind;
  l.frame = eng::Time::frameCount();
  return l;
}

/// Passes the wrapped source's events on and writes each one with its frame.
class RecordingInputSource : public eng::InputSource {
 public:
  RecordingInputSource(std::unique_ptr<eng::InputSource> base, Recorder* recorder)
      : base_(std::move(base)), recorder_(recorder) {}

  void Poll(std::vector<eng::InputEvent>& out) override {
    // The list may already hold events, so only those the base source appends from here on are
    // written.
    size_t first = out.size();
    if (base_) base_->Poll(out);
    for (size_t i = first; i < out.size(); ++i) {
      Line l = Now(Line::Kind::Input);
      l.input = out[i];
      recorder_->Write(l);
    }
    // Written on the first poll and then only on a change: touch turning true on frame 30 gives
    // one Caps line there and none on frame 31. It follows the events of the same poll.
    bool touch = touchSupported(), mouse = mousePresent();
    if (!capsWritten_ || touch != touch_ || mouse != mouse_) {
      Line l = Now(Line::Kind::Caps);
      l.touch = touch_ = touch;
      l.mouse = mouse_ = mouse;
      capsWritten_ = true;
      recorder_->Write(l);
    }
    recorder_->Flush();  // once a frame: a crash keeps what came before it
  }
  bool touchSupported() const override { return base_ ? base_->touchSupported() : false; }
  bool mousePresent() const override { return base_ ? base_->mousePresent() : false; }

 private:
  std::unique_ptr<eng::InputSource> base_;
  Recorder* recorder_;
  bool capsWritten_ = false, touch_ = false, mouse_ = false;
};

}  // namespace

std::string Recorder::Open(const std::string& file) {
  file_ = file;
  std::string err = writer_.Open(file);
  open_ = err.empty();
  return err;
}

void Recorder::Start(const rec::Header& header, const std::map<std::string, eng::SettingValue>& profile) {
  writer_.WriteHeader(header, profile);
  // A replay re-recorded writes its own folder's paths as the recorded ones, so the file comes out the same.
  liveFolder_ = eng::Application::persistentDataPath();
  recordedFolder_ = header.dataFolder;
  eng::Log::Info("recording to ", file_, " (seed ", header.seed, ", ", profile.size(), " profile rows, ",
                 header.window ? "real frame times" : "frames of 1/60 s", ")");
}

void Recorder::WrapInput(eng::InputSystem& input) {
  // The old source moves into the wrapper, which keeps a plain pointer back, so this Recorder must
  // outlive the installed source.
  input.SetSource(std::make_unique<RecordingInputSource>(input.TakeSource(), this));
}

void Recorder::FrameTime(long long frame, double dt) {
  Line l;
  l.kind = Line::Kind::Frame;
  l.frame = frame;
  l.dt = dt;
  writer_.Write(l);
}

void Recorder::Check(long long frame, const std::string& scene, const std::string& state) {
  Line l;
  l.kind = Line::Kind::Check;
  l.frame = frame;
  l.scene = scene;
  l.state = state;
  writer_.Write(l);
}

// Clears open_ before closing, so a second call returns false and adds no second end line.
bool Recorder::Finish(long long frames, const std::string& profileDigest) {
  if (!open_) return false;
  Line l;
  l.kind = Line::Kind::End;
  l.frame = frames;
  l.profile = profileDigest;
  writer_.Write(l);
  open_ = false;
  if (!writer_.Close()) {
    eng::Log::Error("--record ", file_, ": writing the recording failed (disk full?); the file is incomplete");
    return false;
  }
  eng::Log::Info("recording of ", frames, " frames written to ", file_);
  return true;
}

void Recorder::OnCall(const std::string& operation, const std::string& argument) {
  Line l = Now(Line::Kind::Call);
  l.operation = operation;
  // With live folder /b and recorded folder /a, /b/p.png is written as /a/p.png. Both are empty
  // until Start runs, which leaves arguments unchanged.
  l.argument = rec::MovedPath(argument, liveFolder_, recordedFolder_);
  writer_.Write(l);
}

void Recorder::OnResult(const eng::HostResult& result) {
  Line l = Now(Line::Kind::Result);
  l.ok = result.ok;
  l.error = result.error;
  writer_.Write(l);
}

void Recorder::OnDeliver(const eng::HostMessage& message) {
  Line l = Now(Line::Kind::Message);
  l.receiver = message.receiver;
  l.callback = message.callback;
  l.payload = message.payload;
  writer_.Write(l);
}

}  // namespace hc
