#include "setting_job.h"

namespace mqt {

void RunSettingJob(const SettingJob& job, JobEvents& events, const std::atomic<bool>& stop) {
  TopqClient client;
  if (client.Init() != 0) {
    events.WorkerError(client.error());
    events.SettingDone();
    return;
  }
  for (const SettingTarget& t : job.targets) {
    if (stop.load()) break;
    SettingOutcome out;
    out.row = t.row;
    out.record = t.record;
    out.change = t.change;
    topq::TopqSetNetworkParams params;
    if (!BuildSetNetworkParams(t.record, t.change, job.user, job.password, params, &out.detail)) {
      out.result = kSettingRefusedHere;
    } else if (client.SetNetwork(params) != 0) {
      out.result = kSettingNotSent;
      out.detail = client.error();
    } else {
      out.result = client.AwaitAck(t.record.sender, t.change.ip, job.ackMs, &stop);
    }
    events.SettingResult(out);
  }
  client.Close();
  events.SettingDone();
}

}  // namespace mqt
