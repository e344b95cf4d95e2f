#pragma once
// The recording tree's contents without its window: device addresses at the top, their four
// channels "CH# 1".."CH# 4" below, the recordings of one day below those as "hh:mm:ss-hh:mm:ss".
// Every recording item keeps its own path, so two takes of one address and channel from
// different ports are never mixed up. The filters (host, channel, two-hour slot) decide what
// is inserted.
#include <string>
#include <vector>

#include "recording_name.h"

namespace viewer {

class RecordingTree {
 public:
  struct Recording {
    std::string text;  // "hh:mm:ss-hh:mm:ss"
    std::string path;
    RecordingName name;
  };
  struct Channel {
    std::string text;  // "CH# n"
    std::vector<Recording> recordings;
  };
  struct Host {
    std::string address;
    std::vector<Channel> channels;
  };
  // A place in the tree: host, channel and recording indexes (-1 for none below that level).
  struct Ref {
    int host = -1, channel = -1, recording = -1;
    bool isRecording() const { return host >= 0 && channel >= 0 && recording >= 0; }
    friend bool operator==(const Ref&, const Ref&) = default;
  };

  // Filters: host "" for all; channel 0 for all, else 1..4; slot 0 for all, else 1..12 for
  // the start hours 2(k-1) .. 2k-1.
  std::string hostFilter;
  int channelFilter = 0;
  int slotFilter = 0;

  bool accepts(const RecordingName& r) const;
  // Inserts a recording the filters accept as the last child of its channel (adding its host
  // with four channels first). False when filtered out or when its channel is not 1..4 (a host
  // made for it stays).
  bool insert(const RecordingName& r, const std::string& path);
  // Removes every channel without recordings; hosts stay, with or without children.
  void prune();
  // Recordings below each channel by text (byte order); hosts and channels keep their order.
  void sort();
  void clear() { hosts_.clear(); }

  const std::vector<Host>& hosts() const { return hosts_; }
  const Recording* recording(const Ref& ref) const;
  // The item holding exactly this path; none when no item does.
  Ref find(const std::string& path) const;
  // The next recording under the same channel, or none.
  Ref next(const Ref& ref) const;
  // Removes a recording and then each parent left without children (channel, then host).
  // How many levels went: 1 the recording, 2 also its channel, 3 also its host; 0 for none.
  int remove(const Ref& ref);
  bool empty() const { return hosts_.empty(); }
  std::size_t recordingCount() const;

 private:
  std::vector<Host> hosts_;
};

// "CH# 1" .. for the tree's channel items, "CH #1" .. for the channel filter's entries.
std::string channelItemText(int channel);
std::string channelFilterText(int channel);
// The twelve time slots "00:00 ~ 01:59" .. "22:00 ~ 23:59" (k = 1..12).
std::string timeSlotText(int k);

}  // namespace viewer
