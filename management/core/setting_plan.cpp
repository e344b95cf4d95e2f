#include "setting_plan.h"

#include "ip_range.h"
#include "mac_text.h"

namespace mqt {
namespace {

void apply(topq::TopqDeviceRecord& r, const NetworkChange& c) {
  r.networkType = static_cast<std::uint8_t>(c.networkType);
  r.ip = c.ip;
  r.netmask = c.netmask;
  r.gateway = c.gateway;
  r.dns = c.dns;
}

}  // namespace

SettingPlan PlanSettings(const std::vector<SettingRow>& rows, const SettingChoice& choice) {
  SettingPlan plan;
  if (!choice.fileForm) {
    const std::vector<Ipv4> addresses = RangeAddresses(choice.start, choice.end, choice.netmask);
    std::size_t k = 0;
    for (const SettingRow& row : rows) {
      if (k >= addresses.size()) {
        plan.noAddress.push_back(row.row);
        continue;
      }
      SettingTarget t{row.row, row.record, {}};
      t.change.networkType = choice.staticIp ? 1 : 0;
      t.change.ip = addresses[k++];
      t.change.netmask = choice.netmask;
      t.change.gateway = choice.gateway;
      t.change.dns = choice.dns;
      apply(t.record, t.change);
      plan.targets.push_back(std::move(t));
    }
    return plan;
  }
  if (choice.fileName.empty()) {
    plan.error = "no IP-assignment file was chosen";
    return plan;
  }
  bool opened = false;
  const std::vector<IpFileLine> lines = ReadIpFile(choice.fileName, &opened);
  if (!opened) {
    plan.error = "the IP-assignment file " + choice.fileName + " cannot be read";
    return plan;
  }
  for (const SettingRow& row : rows) {
    const std::string mac = MacFileText(row.record.mac);
    for (const IpFileLine& line : lines) {
      if (line.mac != mac) continue;
      SettingTarget t{row.row, row.record, {}};
      t.change.networkType = line.isStatic ? 1 : 0;
      t.change.ip = line.ip;
      t.change.netmask = line.netmask;
      t.change.gateway = line.gateway;
      t.change.dns = line.dns;
      apply(t.record, t.change);
      plan.targets.push_back(std::move(t));
      break;
    }
  }
  return plan;
}

}  // namespace mqt
