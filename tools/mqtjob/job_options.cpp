#include "job_options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace mqtjob {
namespace {

const char kHelp[] =
    "usage: mqtjob ACTION [options]\n"
    "Runs the management tool's jobs without windows (the same core as MQTManagement), in the\n"
    "network of the devices (in the device bed: ip netns exec <pc ns> mqtjob ...).\n"
    "Actions (one):\n"
    "  --discover                 search and list the devices\n"
    "  --apply MAC                Apply: new settings for one device (--ip, --netmask, --gateway,\n"
    "                             --dns, or --dhcp), then wait until it answers again\n"
    "  --ip-range START           IP setting from a range: the devices in MAC order take START,\n"
    "                             START+1, ... up to --end (default .254), skipping network and\n"
    "                             broadcast; with --netmask, --gateway, --dns, or --dhcp\n"
    "  --ip-file F                IP setting from an IP-assignment file\n"
    "  --update --package F       firmware update [--factory] [--version T]\n"
    "  --factory-default          factory default\n"
    "Options:\n"
    "  --mac MAC                  only this device (repeatable; default every device found)\n"
    "  --type TUVA|KIRVAN         device type (needed by --update and --factory-default)\n"
    "  --user ID --password PW    administrator (default: the settings' device account)\n"
    "  --limit S                  give up on a device not back after S seconds\n"
    "Prints \"device mac=.. ip=.. web=N|-\" a device found and \"found=N\"; Apply prints\n"
    "\"ack=N|none\"; every job prints \"status mac=.. code=N text=\\\"..\\\"\" and at the end\n"
    "\"done completed=N failed=N\". Exit status 1 when anything failed, 2 on a usage error.\n";

}  // namespace

std::optional<JobOptions> parseJobOptions(int argc, char** argv, int& exitCode) {
  JobOptions o;
  exitCode = 2;
  int actions = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto flag = [&](std::string_view name) { return a == name; };
    if (flag("--help") || flag("-h")) {
      std::fputs(kHelp, stdout);
      exitCode = 0;
      return std::nullopt;
    }
    if (flag("--discover")) {
      o.action = Action::Discover;
      ++actions;
      continue;
    }
    if (flag("--update")) {
      o.action = Action::Update;
      ++actions;
      continue;
    }
    if (flag("--factory-default")) {
      o.action = Action::FactoryDefault;
      ++actions;
      continue;
    }
    if (flag("--factory")) {
      o.factory = true;
      continue;
    }
    if (flag("--dhcp")) {
      o.dhcp = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "mqtjob: %s needs a value (see --help)\n", argv[i]);
      return std::nullopt;
    }
    const std::string v = argv[++i];
    if (flag("--apply")) o.action = Action::Apply, o.applyMac = v, ++actions;
    else if (flag("--ip-range")) o.action = Action::IpRange, o.ipRangeStart = v, ++actions;
    else if (flag("--ip-file")) o.action = Action::IpFile, o.ipFile = v, ++actions;
    else if (flag("--end")) o.ipRangeEnd = v;
    else if (flag("--mac")) o.macs.push_back(v);
    else if (flag("--ip")) o.ip = v;
    else if (flag("--netmask")) o.netmask = v;
    else if (flag("--gateway")) o.gateway = v;
    else if (flag("--dns")) o.dns = v;
    else if (flag("--package")) o.package = v;
    else if (flag("--version")) o.version = v;
    else if (flag("--type")) o.type = v;
    else if (flag("--user")) o.user = v, o.userGiven = true;
    else if (flag("--password")) o.password = v, o.passwordGiven = true;
    else if (flag("--limit")) o.limitSeconds = std::strtod(v.c_str(), nullptr);
    else {
      std::fprintf(stderr, "mqtjob: unknown option %s (see --help)\n", argv[i - 1]);
      return std::nullopt;
    }
  }
  if (actions != 1) {
    std::fprintf(stderr, "mqtjob: name exactly one action (see --help)\n");
    return std::nullopt;
  }
  for (const std::string* text : {&o.ip, &o.netmask, &o.gateway, &o.dns, &o.ipRangeStart, &o.ipRangeEnd}) {
    if (!text->empty() && !mqt::IsIpv4Text(*text)) {
      std::fprintf(stderr, "mqtjob: %s is no IPv4 address\n", text->c_str());
      return std::nullopt;
    }
  }
  if (o.action == Action::Update && o.package.empty()) {
    std::fprintf(stderr, "mqtjob: --update needs --package\n");
    return std::nullopt;
  }
  exitCode = 0;
  return o;
}

}  // namespace mqtjob
