#pragma once
// Pairs each delivered picture with the frame devsim sent: the latest frame sent before the
// delivery whose picture number has the delivered picture's phase (number modulo 64). Frames
// of one phase are 64 frame times apart, so any latency below that is paired without doubt.
// devsim reads its clock just after send() returns; on a busy machine its thread can wait
// there while the filter, not paced, already delivers the picture. So a frame stamped up to
// kStampSlackNs after the delivery still counts as sent before it (its latency a little below
// zero), rather than the picture being paired with the frame of its phase 64 frames earlier.
#include <cstdint>
#include <vector>

#include "delivery.h"
#include "send_times_file.h"

inline constexpr std::int64_t kStampSlackNs = 20'000'000;

struct ChannelLatency {
  std::vector<double> ms;   // one per paired delivery
  int unreadable = 0;       // deliveries whose picture did not say which it was
  int unpaired = 0;         // no frame of that phase was sent before the delivery
  int reordered = 0;        // paired with a frame not newer than the one delivered before
  int sent = 0;             // frames sent inside the window
  int delivered = 0;        // deliveries inside the window
  double framesBehind = 0;  // sum over paired deliveries: newer frames already sent at delivery
};

// Deliveries in [fromNs, toNs]; a frame counts as sent when its send time lies in the window.
ChannelLatency pairDeliveries(const std::vector<Delivery>& deliveries, const std::vector<SentFrame>& sent,
                              std::int64_t fromNs, std::int64_t toNs);

// Nearest-rank percentile of sorted values (0 when empty).
double percentile(const std::vector<double>& sorted, double p);
