#include "device/lib/conf_readers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "scratch_root.h"

namespace {

// Round trip: every key of a file gets a value of its own, written in reverse order of the key
// list so that a reader that confuses "rec_mode" with "rec_mode_2" loses a value. Numbers are
// then looked for among the record's ints and texts among its strings: each must appear once.
struct Key {
  std::string name;
  char kind;  // 'N' number, 'T' text
};

std::vector<Key> perChannel(std::vector<Key> keys) {
  std::vector<Key> out;
  for (const char* s : {"", "_2", "_3", "_4"})
    for (const Key& k : keys) out.push_back({k.name + s, k.kind});
  return out;
}

std::vector<Key> join(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Key> nums(std::initializer_list<const char*> names, char kind = 'N') {
  std::vector<Key> out;
  for (const char* n : names) out.push_back({n, kind});
  return out;
}

struct Written {
  std::string text;
  std::vector<int> numbers;
  std::vector<std::string> texts;
};

Written fixture(const std::vector<Key>& keys, int base) {
  Written w;
  for (size_t i = keys.size(); i-- > 0;) {
    int v = base + static_cast<int>(i);
    if (keys[i].kind == 'N') {
      w.text += keys[i].name + "=" + std::to_string(v) + "\n";
      w.numbers.push_back(v);
    } else {
      std::string t("t");
      t.append(std::to_string(v));
      w.text += keys[i].name + " = \"" + t + "\"\n";
      w.texts.push_back(t);
    }
  }
  return w;
}

template <typename R>
void expectHolds(const R& r, const Written& w, const std::string& what) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
  for (int v : w.numbers) {
    int seen = 0;
    for (size_t off = 0; off + sizeof(int) <= sizeof r; off += alignof(int)) {
      int x;
      std::memcpy(&x, bytes + off, sizeof x);
      seen += x == v;
    }
    EXPECT_EQ(seen, 1) << what << " number " << v;
  }
  std::string hay(reinterpret_cast<const char*>(&r), sizeof r);
  for (const std::string& t : w.texts) {
    std::string needle = t + '\0';
    size_t at = hay.find(needle);
    bool whole = at != std::string::npos && (at == 0 || hay[at - 1] == '\0');
    EXPECT_TRUE(whole) << what << " text " << t;
  }
}

template <typename R>
void roundTrip(const std::string& what, const std::string& path, const std::vector<Key>& keys,
               const std::function<int(R*)>& read) {
  ScratchRoot root;
  Written w = fixture(keys, 1000);
  root.write(path, "# settings\n" + w.text);
  R r;
  std::memset(&r, 0, sizeof r);
  ASSERT_EQ(read(&r), 1) << what;
  expectHolds(r, w, what);
}

TEST(ConfReaders, EveryKeyOfEveryFileRoundTrips) {
  roundTrip<LocalStorageInfo>(
      "local_storage", "/etc/local_storage.conf",
      join(
          join(nums({"storage_type", "overwrite", "file_format", "pre_record", "post_record"}), {{"mount_point", 'T'}}),
          perChannel(join(
              nums({"rec_mode", "sel_stream_no", "motion_enable", "di_enable", "net_broken_enable", "i_frame_enable"}),
              {{"net_broken_ip", 'T'}}))),
      local_storage_Info);
  roundTrip<EventInfo>(
      "event", "/etc/event.conf",
      join(nums({"server_port"}),
           perChannel(nums({"sensor_type", "di_preset_enable", "di_preset_number", "di_do_enable", "di_do_time",
                            "di_do_num", "motion_preset_enable", "motion_preset_number", "motion_do_enable",
                            "motion_do_time", "period_event_enable", "period_event_time", "period_preset_enable",
                            "period_preset_number", "period_do_enable", "period_do_time"}))),
      event_Info);
  roundTrip<OsdInfo>("osd", "/etc/osd.conf",
                     nums({"LOCATE_ENABLE",
                           "DATE_ENABLE",
                           "TIME_ENABLE",
                           "R0",
                           "G0",
                           "B0",
                           "R1",
                           "G1",
                           "B1",
                           "LOCATE_X_AXIS",
                           "LOCATE_Y_AXIS",
                           "DATE_X_AXIS",
                           "DATE_Y_AXIS",
                           "TIME_X_AXIS",
                           "TIME_Y_AXIS",
                           "TIME_TYPE",
                           "DATE_TYPE",
                           "LOGO_ENABLE",
                           "LOGO_X_AXIS",
                           "LOGO_Y_AXIS"}),
                     osd_Info);
  std::vector<Key> motion = nums({"enable", "mv", "sad", "sens"});
  for (int a = 1; a <= 64; ++a) motion.push_back({(a < 10 ? "m_area0" : "m_area") + std::to_string(a), 'N'});
  roundTrip<MotionInfo>("motion", "/etc/motion.conf", motion,
                        [](MotionInfo* r) { return motion_Info("/etc/motion.conf", r); });
  roundTrip<DdnsInfo>("ddns", "/etc/ddns.conf", nums({"DDNS_SERVER", "DDNS_ID", "DDNS_PW", "DDNS_HD"}, 'T'), ddns_Info);
  roundTrip<Ddns6Info>("ddns6", "/etc/ddns6.conf",
                       nums({"DDNS6_SERVER", "DDNS6_WHICH_IP", "DDNS6_ID", "DDNS6_PW", "DDNS6_HD"}, 'T'), ddns6_Info);
  roundTrip<PppoeInfo>("pppoe", "/etc/ppp/pppoe_user.conf",
                       join(nums({"USER", "SERVICENAME", "DNSTYPE", "DNS_SERVER"}, 'T'), nums({"PPPOE_MTU"})),
                       pppoe_Info);
  roundTrip<NetworkInfo>(
      "network", "/etc/network/network.conf",
      nums({"BOOTPROTO", "IP", "NETMASK", "BROADCAST", "NETWORK", "GATEWAY", "HOSTNAME", "DOMAINNAME", "NAMESERVER"},
           'T'),
      network_Info);
  roundTrip<GeneralInfo>("general", "/etc/general.conf",
                         nums({"model_name", "serial_no", "software_version", "install_location"}, 'T'), general_info);
  roundTrip<ControlInfo>(
      "control", "/etc/control.conf",
      join(perChannel(join(nums({"cam_alias", "control_deamon"}, 'T'), nums({"cam_id", "control_port"}))),
           join(nums({"control_serial"}, 'T'),
                nums({"control_baudrate", "control_databits", "control_parity", "control_stopbits"}))),
      control_Info);
  roundTrip<AudioInfo>(
      "audio", "/etc/audio.conf",
      join(nums({"ptoc_type", "stop_encode_type"}, 'T'), nums({"ptoc_port", "ptoc_volume", "stop_volume", "stop_rate",
                                                               "stop_bit", "stop_mode", "stop_gain", "max_connect"})),
      audio_Info);
  roundTrip<TcpInfo>("tcp", "/etc/tcp_server.conf",
                     nums({"server_port", "max_connect", "i_frame_interval", "sb_size", "ib_count"}), tcp_Info);
  roundTrip<UdpInfo>("udp", "/etc/udp_server.conf",
                     nums({"server_port", "max_connect", "i_frame_interval", "fragment_size", "bandwidth"}), udp_Info);
  roundTrip<WebInfo>("web", "/etc/web.conf", {{"port", 'N'}, {"web_dir", 'T'}}, web_Info);
  roundTrip<MiddleInfo>("middle", "/etc/middle.conf",
                        nums({"middle_port", "video_type", "allow_guest", "video_resolution", "i_frame_interval",
                              "bit_rate", "quality", "flickerless", "seq_type", "fps", "vbr", "base_qp", "max_qp",
                              "jpeg_cap_enable", "jpeg_cap_resolution", "jpeg_cap_interval", "jpeg_cap_qvalue"}),
                        middle_info);
  for (int s = 0; s < 3; ++s) {
    std::string p = "stream_" + std::to_string(s + 1) + "_";
    std::vector<Key> keys;
    for (const char* k : {"video_resolution", "vbr", "bit_rate", "fps", "i_frame_interval", "deinterlace_mode", "port"})
      keys.push_back({p + k, 'N'});
    roundTrip<StreamInfo>("stream", "/etc/stream.conf", keys,
                          [s](StreamInfo* r) { return stream_Info(s, "/etc/stream.conf", r); });
  }
}

TEST(ConfReaders, FlagsFourCharacterCodesAndSections) {
  ScratchRoot root;
  root.write("/etc/ddns.conf", "DDNS_ENABLE=true\nDDNS_SERVER=dyn.example\n");
  DdnsInfo d{};
  ASSERT_EQ(ddns_Info(&d), 1);
  EXPECT_EQ(d.enable, 1);
  root.write("/etc/stream.conf", "stream_2_encode_type=MJPEGX\nstream_1_port=1900\n");
  StreamInfo s;
  stream_Default(1, &s);
  ASSERT_EQ(stream_Info(1, "/etc/stream.conf", &s), 1);
  EXPECT_STREQ(s.encode_type, "MJPE");
  EXPECT_EQ(s.port, 1853);  // stream 1's key is not stream 2's
  EXPECT_EQ(stream_Info(3, "/etc/stream.conf", &s), 0);
  root.write("/etc/ec.conf",
             "[INPUT]\nenable=true\nperiod=7\n[FTP]\nenable=1\nport=21\nuser_pw=\"x y\"\n[EMAIL]\nport=25\n"
             "[NOTIFY]\nenable=3\n");
  EventControlInfo e{};
  ASSERT_EQ(eventcontrol_Info("/etc/ec.conf", &e), 1);
  EXPECT_EQ(e.input.enable, 1);
  EXPECT_EQ(e.input.period, 7);
  EXPECT_EQ(e.ftp.enable, 1);
  EXPECT_EQ(e.ftp.port, 21);
  EXPECT_STREQ(e.ftp.user_pw, "x y");
  EXPECT_EQ(e.email.port, 25);
  EXPECT_EQ(e.notify.enable, 3);
  EXPECT_EQ(e.dio_output.enable, 0);
}

TEST(ConfReaders, NetworkSixReadsThreeFilesAndStopsAtAMissingOne) {
  ScratchRoot root;
  root.write("/etc/network/network6.conf", "IPV6ADDR=fe80::1\n");
  root.write("/etc/network/tunnel6.conf", "TUNNEL_ENABLE=1\nIPV4END=10.0.0.1\n");
  Network6Info n{};
  EXPECT_EQ(network6_Info(&n), 0);  // the third file is missing
  EXPECT_STREQ(n.ipv6addr, "fe80::1");
  EXPECT_EQ(n.tunnel_enable, 1);
  root.write("/var/network/tunnel6.conf", "IPV6END=2001:db8::2\n");
  EXPECT_EQ(network6_Info(&n), 1);
  EXPECT_STREQ(n.ipv6end, "2001:db8::2");
}

TEST(ConfReaders, DefaultsAndTimeZone) {
  ScratchRoot root;
  ControlInfo c;
  control_Default(&c);
  EXPECT_STREQ(c.ch[2].cam_alias, "cam3");
  EXPECT_EQ(c.ch[3].control_port, 2005);
  EXPECT_EQ(c.control_baudrate, 13);
  MiddleInfo m;
  middle_Default(&m);
  EXPECT_EQ(m.allow_guest, 128);
  EXPECT_STREQ(m.encode_type, "H264");
  LocalStorageInfo l;
  local_storage_Default(&l);
  EXPECT_STREQ(l.ch[3].net_broken_ip, " ");
  EXPECT_EQ(local_storage_Info(&l), 0);  // no file: defaults stay
  EXPECT_EQ(l.pre_record, 2);
  int tz = -1;
  EXPECT_EQ(get_timezone(&tz), 0);
  EXPECT_EQ(tz, -1);
  root.write("/etc/timezone.conf", "other=1\n");
  EXPECT_EQ(get_timezone(&tz), 1);
  EXPECT_EQ(tz, 45);
  root.write("/etc/timezone.conf", "timezone=56\n");
  EXPECT_EQ(get_timezone(&tz), 1);
  EXPECT_EQ(tz, 45);  // out of the table
  root.write("/etc/timezone.conf", "timezone=18\n");
  get_timezone(&tz);
  EXPECT_EQ(tz, 18);
}

}  // namespace
