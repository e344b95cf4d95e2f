#include "latency_match.h"

#include <algorithm>
#include <cmath>

ChannelLatency pairDeliveries(const std::vector<Delivery>& deliveries, const std::vector<SentFrame>& sent,
                              std::int64_t fromNs, std::int64_t toNs) {
  ChannelLatency out;
  for (const SentFrame& f : sent) out.sent += f.ns >= fromNs && f.ns <= toNs;
  std::int64_t lastFrame = -1;
  for (const Delivery& d : deliveries) {
    if (d.ns < fromNs || d.ns > toNs) continue;
    ++out.delivered;
    if (d.phase < 0) {
      ++out.unreadable;
      continue;
    }
    // devsim paints picture i for frame number i + 1.
    const auto sentBy = [&](std::int64_t ns) {
      return std::upper_bound(sent.begin(), sent.end(), ns,
                              [](std::int64_t t, const SentFrame& f) { return t < f.ns; });
    };
    const auto atDelivery = sentBy(d.ns);
    const std::uint32_t newest = atDelivery == sent.begin() ? 0 : (atDelivery - 1)->frameNumber;
    auto it = sentBy(d.ns + kStampSlackNs);
    const SentFrame* match = nullptr;
    for (int back = 0; back < 64 && it != sent.begin(); ++back) {
      --it;
      if (int((it->frameNumber - 1) & 63) == d.phase) {
        match = &*it;
        break;
      }
    }
    if (!match) {
      ++out.unpaired;
      continue;
    }
    if (std::int64_t(match->frameNumber) <= lastFrame) ++out.reordered;
    lastFrame = match->frameNumber;
    out.framesBehind += newest > match->frameNumber ? double(newest - match->frameNumber) : 0.0;
    out.ms.push_back(double(d.ns - match->ns) / 1e6);
  }
  return out;
}

double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto rank = std::size_t(std::ceil(p / 100.0 * double(sorted.size())));
  return sorted[std::min(sorted.size() - 1, rank ? rank - 1 : 0)];
}
