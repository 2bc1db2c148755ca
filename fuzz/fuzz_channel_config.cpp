// The channel configuration arrives from the host as JSON of any shape: the
// reader must never crash, and every answer must serve exactly the oldest
// waiting requester, whatever the payload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/ChannelConfig.h"
#include "bridge/ClientIdeMessage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool init = [] {
    eng::Log::SetQuiet(true);
    return true;
  }();
  (void)init;
  std::string payload(reinterpret_cast<const char*>(data), size);

  hc::ChannelConfig config;
  std::vector<std::string> problems;
  hc::ReadChannelPayload(payload, config, problems);
  if (config.entranceArr.size() > hc::kMaxEntrances) std::abort();
  // Reading the same payload twice gives the same configuration.
  hc::ChannelConfig again = config;
  std::vector<std::string> problems2;
  hc::ReadChannelPayload(payload, again, problems2);
  if (again.initChannel != config.initChannel || again.safeSize != config.safeSize || again.mail != config.mail ||
      again.entranceArr != config.entranceArr || problems2.size() != problems.size())
    std::abort();

  eng::Engine engine;
  auto* receiver = engine.CreateObject("ClientIdeMessage")->AddComponent<hc::ClientIdeMessage>();
  int first = 0, second = 0;
  receiver->ParkChannel([&](const hc::ChannelObj&) { ++first; });
  receiver->ParkChannel([&](const hc::ChannelObj&) { ++second; });
  receiver->callChannel(payload);
  if (first != 1 || second != 0 || receiver->ActionCh.size() != 1) std::abort();
  return 0;
}
