#include "recording_tree.h"

#include <algorithm>
#include <cstdio>

namespace viewer {

std::string channelItemText(int channel) { return "CH# " + std::to_string(channel); }
std::string channelFilterText(int channel) { return "CH #" + std::to_string(channel); }

std::string timeSlotText(int k) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:00 ~ %02d:59", 2 * (k - 1), 2 * k - 1);
  return buf;
}

bool RecordingTree::accepts(const RecordingName& r) const {
  if (!hostFilter.empty() && r.address != hostFilter) return false;
  if (channelFilter != 0 && r.channel != std::to_string(channelFilter)) return false;
  if (slotFilter != 0) {
    const int h = r.startHour();
    if (h < 2 * (slotFilter - 1) || h >= 2 * slotFilter) return false;
  }
  return true;
}

bool RecordingTree::insert(const RecordingName& r, const std::string& path) {
  if (!accepts(r)) return false;
  auto host = std::find_if(hosts_.begin(), hosts_.end(), [&](const Host& h) { return h.address == r.address; });
  if (host == hosts_.end()) {
    Host h{r.address, {}};
    for (int c = 1; c <= 4; ++c) h.channels.push_back({channelItemText(c), {}});
    hosts_.push_back(std::move(h));
    host = hosts_.end() - 1;
  }
  const std::string want = "CH# " + r.channel;
  auto channel =
      std::find_if(host->channels.begin(), host->channels.end(), [&](const Channel& c) { return c.text == want; });
  if (channel == host->channels.end()) return false;
  channel->recordings.push_back({r.startTime + "-" + r.endTime, path, r});
  return true;
}

void RecordingTree::prune() {
  for (Host& h : hosts_) std::erase_if(h.channels, [](const Channel& c) { return c.recordings.empty(); });
}

void RecordingTree::sort() {
  for (Host& h : hosts_)
    for (Channel& c : h.channels)
      std::stable_sort(c.recordings.begin(), c.recordings.end(),
                       [](const Recording& a, const Recording& b) { return a.text < b.text; });
}

const RecordingTree::Recording* RecordingTree::recording(const Ref& ref) const {
  if (!ref.isRecording() || std::size_t(ref.host) >= hosts_.size()) return nullptr;
  const Host& h = hosts_[std::size_t(ref.host)];
  if (std::size_t(ref.channel) >= h.channels.size()) return nullptr;
  const Channel& c = h.channels[std::size_t(ref.channel)];
  if (std::size_t(ref.recording) >= c.recordings.size()) return nullptr;
  return &c.recordings[std::size_t(ref.recording)];
}

RecordingTree::Ref RecordingTree::find(const std::string& path) const {
  for (std::size_t h = 0; h < hosts_.size(); ++h)
    for (std::size_t c = 0; c < hosts_[h].channels.size(); ++c) {
      const auto& recs = hosts_[h].channels[c].recordings;
      for (std::size_t r = 0; r < recs.size(); ++r)
        if (recs[r].path == path) return {int(h), int(c), int(r)};
    }
  return {};
}

RecordingTree::Ref RecordingTree::next(const Ref& ref) const {
  if (!recording(ref)) return {};
  Ref n = ref;
  ++n.recording;
  return recording(n) ? n : Ref{};
}

int RecordingTree::remove(const Ref& ref) {
  if (!recording(ref)) return 0;
  Host& h = hosts_[std::size_t(ref.host)];
  Channel& c = h.channels[std::size_t(ref.channel)];
  c.recordings.erase(c.recordings.begin() + ref.recording);
  if (!c.recordings.empty()) return 1;
  h.channels.erase(h.channels.begin() + ref.channel);
  if (!h.channels.empty()) return 2;
  hosts_.erase(hosts_.begin() + ref.host);
  return 3;
}

std::size_t RecordingTree::recordingCount() const {
  std::size_t n = 0;
  for (const Host& h : hosts_)
    for (const Channel& c : h.channels) n += c.recordings.size();
  return n;
}

}  // namespace viewer
