#include "device/lib/conf_readers.h"

#include <syslog.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "device/lib/cutil_conf.h"
#include "device/platform/path_root.h"

namespace {

const char* const kSuffix[CONF_CHANNELS] = {"", "_2", "_3", "_4"};

struct Field {
  std::string key;
  enum Kind { Int, Flag, Text } kind;
  void* dst;
  size_t size;
};

struct Fields {
  std::vector<Field> list;
  Fields& num(std::string k, int* p) {
    list.push_back({std::move(k), Field::Int, p, 0});
    return *this;
  }
  Fields& flag(std::string k, int* p) {
    list.push_back({std::move(k), Field::Flag, p, 0});
    return *this;
  }
  template <size_t N>
  Fields& text(std::string k, char (&p)[N]) {
    list.push_back({std::move(k), Field::Text, p, N});
    return *this;
  }
};

void store(const Field& f, const char* value) {
  switch (f.kind) {
    case Field::Int: *static_cast<int*>(f.dst) = std::atoi(value); break;
    case Field::Flag: *static_cast<int*>(f.dst) = std::strncmp(value, "true", 4) == 0; break;
    case Field::Text: std::snprintf(static_cast<char*>(f.dst), f.size, "%s", value); break;
  }
}

// The reader's key that the line's key begins with; the longest wins, so "rec_mode_2" is not
// taken for "rec_mode".
const Field* findField(const std::vector<Field>& fields, const std::string& section, const char* key) {
  const Field* best = nullptr;
  for (const Field& f : fields) {
    size_t slash = f.key.find('/');
    std::string fsec = slash == std::string::npos ? "" : f.key.substr(0, slash);
    std::string fkey = slash == std::string::npos ? f.key : f.key.substr(slash + 1);
    if (fsec != section || std::strncmp(key, fkey.c_str(), fkey.size()) != 0) continue;
    if (best == nullptr || fkey.size() > best->key.size() - (best->key.find('/') + 1)) best = &f;
  }
  return best;
}

// Reads one settings file into the fields. Keys of a sectioned file are "SECTION/key".
int readFields(const char* path, const Fields& fields, const char* openError, bool sectioned = false) {
  FILE* f = std::fopen(devplat::devicePath(path).c_str(), "re");
  if (f == nullptr) {
    syslog(LOG_ERR, openError, path, std::strerror(errno));
    return 0;
  }
  char line[256];
  std::string section;
  while (std::fgets(line, sizeof line, f) != nullptr) {
    char* p = line;
    while (*p == ' ' || *p == '\t') ++p;
    if (sectioned && *p == '[') {
      char* end = std::strchr(p, ']');
      section = end ? std::string(p + 1, end) : std::string();
      continue;
    }
    char *k, *v;
    if (!CUTIL_ParseConfLine(line, '=', &k, &v)) continue;
    if (const Field* fld = findField(fields.list, sectioned ? section : "", k)) store(*fld, v);
  }
  std::fclose(f);
  return 1;
}

void copy(char* dst, size_t n, const char* s) { std::snprintf(dst, n, "%s", s); }

}  // namespace

int local_storage_Info(LocalStorageInfo* r) {
  Fields f;
  f.num("storage_type", &r->storage_type)
      .text("mount_point", r->mount_point)
      .num("overwrite", &r->overwrite)
      .num("file_format", &r->file_format)
      .num("pre_record", &r->pre_record)
      .num("post_record", &r->post_record);
  for (int c = 0; c < CONF_CHANNELS; ++c) {
    std::string s = kSuffix[c];
    auto& ch = r->ch[c];
    f.num("rec_mode" + s, &ch.rec_mode)
        .num("sel_stream_no" + s, &ch.sel_stream_no)
        .num("motion_enable" + s, &ch.motion_enable)
        .num("di_enable" + s, &ch.di_enable)
        .num("net_broken_enable" + s, &ch.net_broken_enable)
        .text("net_broken_ip" + s, ch.net_broken_ip)
        .num("i_frame_enable" + s, &ch.i_frame_enable);
  }
  return readFields("/etc/local_storage.conf", f, "GET: %s can't open file : %s\n");
}

int event_Info(EventInfo* r) {
  Fields f;
  f.num("server_port", &r->server_port);
  for (int c = 0; c < CONF_CHANNELS; ++c) {
    std::string s = kSuffix[c];
    auto& ch = r->ch[c];
    f.num("sensor_type" + s, &ch.sensor_type)
        .num("di_preset_enable" + s, &ch.di_preset_enable)
        .num("di_preset_number" + s, &ch.di_preset_number)
        .num("di_do_enable" + s, &ch.di_do_enable)
        .num("di_do_time" + s, &ch.di_do_time)
        .num("di_do_num" + s, &ch.di_do_num)
        .num("motion_preset_enable" + s, &ch.motion_preset_enable)
        .num("motion_preset_number" + s, &ch.motion_preset_number)
        .num("motion_do_enable" + s, &ch.motion_do_enable)
        .num("motion_do_time" + s, &ch.motion_do_time)
        .num("period_event_enable" + s, &ch.period_event_enable)
        .num("period_event_time" + s, &ch.period_event_time)
        .num("period_preset_enable" + s, &ch.period_preset_enable)
        .num("period_preset_number" + s, &ch.period_preset_number)
        .num("period_do_enable" + s, &ch.period_do_enable)
        .num("period_do_time" + s, &ch.period_do_time);
  }
  return readFields("/etc/event.conf", f, "event_Info : %s can't open file : %s\n");
}

int osd_Info(OsdInfo* r) {
  Fields f;
  f.num("LOCATE_ENABLE", &r->locate_enable)
      .num("DATE_ENABLE", &r->date_enable)
      .num("TIME_ENABLE", &r->time_enable)
      .num("R0", &r->r0)
      .num("G0", &r->g0)
      .num("B0", &r->b0)
      .num("R1", &r->r1)
      .num("G1", &r->g1)
      .num("B1", &r->b1)
      .num("LOCATE_X_AXIS", &r->locate_x)
      .num("LOCATE_Y_AXIS", &r->locate_y)
      .num("DATE_X_AXIS", &r->date_x)
      .num("DATE_Y_AXIS", &r->date_y)
      .num("TIME_X_AXIS", &r->time_x)
      .num("TIME_Y_AXIS", &r->time_y)
      .num("TIME_TYPE", &r->time_type)
      .num("DATE_TYPE", &r->date_type)
      .num("LOGO_ENABLE", &r->logo_enable)
      .num("LOGO_X_AXIS", &r->logo_x)
      .num("LOGO_Y_AXIS", &r->logo_y);
  return readFields("/etc/osd.conf", f, "osd_Info : %s can't open file : %s\n");
}

int motion_Info(const char* path, MotionInfo* r) {
  if (path == nullptr) return 0;
  Fields f;
  f.num("enable", &r->enable).num("mv", &r->mv).num("sad", &r->sad).num("sens", &r->sens);
  for (int a = 0; a < MOTION_AREAS; ++a) {
    char key[16];
    std::snprintf(key, sizeof key, "m_area%02d", a + 1);
    f.num(key, &r->area[a]);
  }
  return readFields(path, f, "motion_Info : %s can't open file : %s\n");
}

int ddns_Info(DdnsInfo* r) {
  Fields f;
  f.flag("DDNS_ENABLE", &r->enable)
      .text("DDNS_SERVER", r->server)
      .text("DDNS_ID", r->id)
      .text("DDNS_PW", r->pw)
      .text("DDNS_HD", r->hd);
  return readFields("/etc/ddns.conf", f, "ddns_Info : %s can't open file : %s\n");
}

int ddns6_Info(Ddns6Info* r) {
  Fields f;
  f.flag("DDNS6_ENABLE", &r->enable)
      .text("DDNS6_SERVER", r->server)
      .text("DDNS6_WHICH_IP", r->which_ip)
      .text("DDNS6_ID", r->id)
      .text("DDNS6_PW", r->pw)
      .text("DDNS6_HD", r->hd);
  return readFields("/etc/ddns6.conf", f, "ddns6_Info : %s can't open file : %s\n");
}

int pppoe_Info(PppoeInfo* r) {
  Fields f;
  f.text("USER", r->user)
      .text("SERVICENAME", r->servicename)
      .num("PPPOE_MTU", &r->mtu)
      .text("DNSTYPE", r->dnstype)
      .text("DNS_SERVER", r->dns_server);
  return readFields("/etc/ppp/pppoe_user.conf", f, "pppoe_Info : %s can't open file : %s\n");
}

int network6_Info(Network6Info* r) {
  Fields f;
  f.text("IPV6ADDR", r->ipv6addr)
      .text("IPV6GATEWAY", r->ipv6gateway)
      .text("IPV6NAMESERVER", r->ipv6nameserver)
      .num("TUNNEL_ENABLE", &r->tunnel_enable)
      .text("IPV4END", r->ipv4end)
      .text("IPV6END", r->ipv6end);
  for (const char* path : {"/etc/network/network6.conf", "/etc/network/tunnel6.conf", "/var/network/tunnel6.conf"})
    if (!readFields(path, f, "network6_Info : %s can't open file : %s\n")) return 0;
  return 1;
}

int network_Info(NetworkInfo* r) {
  Fields f;
  f.text("BOOTPROTO", r->bootproto)
      .text("IP", r->ip)
      .text("NETMASK", r->netmask)
      .text("BROADCAST", r->broadcast)
      .text("NETWORK", r->network)
      .text("GATEWAY", r->gateway)
      .text("HOSTNAME", r->hostname)
      .text("DOMAINNAME", r->domainname)
      .text("NAMESERVER", r->nameserver);
  return readFields("/etc/network/network.conf", f, "network_Info : %s can't open file : %s\n");
}

int eventcontrol_Info(const char* path, EventControlInfo* r) {
  if (path == nullptr) return 0;
  Fields f;
  f.flag("INPUT/enable", &r->input.enable)
      .num("INPUT/detect_area", &r->input.detect_area)
      .num("INPUT/sensitivity", &r->input.sensitivity)
      .num("INPUT/period", &r->input.period)
      .num("DIO_OUTPUT/enable", &r->dio_output.enable)
      .num("DIO_OUTPUT/out_time", &r->dio_output.out_time)
      .num("FTP/enable", &r->ftp.enable)
      .text("FTP/server", r->ftp.server)
      .num("FTP/port", &r->ftp.port)
      .text("FTP/user", r->ftp.user)
      .text("FTP/user_pw", r->ftp.user_pw)
      .text("FTP/image_name", r->ftp.image_name)
      .num("FTP/which_cam", &r->ftp.which_cam)
      .num("EMAIL/enable", &r->email.enable)
      .text("EMAIL/server", r->email.server)
      .num("EMAIL/port", &r->email.port)
      .text("EMAIL/to", r->email.to)
      .text("EMAIL/subject", r->email.subject)
      .text("EMAIL/from", r->email.from)
      .num("EMAIL/which_cam", &r->email.which_cam)
      .num("NOTIFY/enable", &r->notify.enable)
      .text("NOTIFY/server", r->notify.server)
      .num("NOTIFY/which_cam", &r->notify.which_cam);
  return readFields(path, f, "eventcontrol_Info : %s can't open file : %s\n", true);
}

int general_info(GeneralInfo* r) {
  Fields f;
  f.text("model_name", r->model_name)
      .text("serial_no", r->serial_no)
      .text("software_version", r->software_version)
      .text("install_location", r->install_location);
  return readFields("/etc/general.conf", f, "general_info : %s can't open file : %s\n");
}

int control_Info(ControlInfo* r) {
  Fields f;
  for (int c = 0; c < CONF_CHANNELS; ++c) {
    std::string s = kSuffix[c];
    auto& ch = r->ch[c];
    f.text("cam_alias" + s, ch.cam_alias)
        .text("control_deamon" + s, ch.control_deamon)
        .num("cam_id" + s, &ch.cam_id)
        .num("control_port" + s, &ch.control_port);
  }
  f.text("control_serial", r->control_serial)
      .num("control_baudrate", &r->control_baudrate)
      .num("control_databits", &r->control_databits)
      .num("control_parity", &r->control_parity)
      .num("control_stopbits", &r->control_stopbits);
  return readFields("/etc/control.conf", f, "control_Info : %s can't open file : %s\n");
}

int audio_Info(AudioInfo* r) {
  Fields f;
  f.text("ptoc_type", r->ptoc_type)
      .num("ptoc_port", &r->ptoc_port)
      .num("ptoc_volume", &r->ptoc_volume)
      .text("stop_encode_type", r->stop_encode_type)
      .num("stop_volume", &r->stop_volume)
      .num("stop_rate", &r->stop_rate)
      .num("stop_bit", &r->stop_bit)
      .num("stop_mode", &r->stop_mode)
      .num("stop_gain", &r->stop_gain)
      .num("max_connect", &r->max_connect);
  return readFields("/etc/audio.conf", f, "audio_Info : %s can't open file : %s\n");
}

int get_timezone(int* timezone) {
  int tz = -1;
  Fields f;
  f.num("timezone", &tz);
  if (!readFields("/etc/timezone.conf", f, "get_timezone : %s can't open file : %s\n")) return 0;
  *timezone = tz >= 0 && tz <= 55 ? tz : 45;
  return 1;
}

int tcp_Info(TcpInfo* r) {
  Fields f;
  f.num("server_port", &r->server_port)
      .num("max_connect", &r->max_connect)
      .num("i_frame_interval", &r->i_frame_interval)
      .num("sb_size", &r->sb_size)
      .num("ib_count", &r->ib_count);
  return readFields("/etc/tcp_server.conf", f, "tcp_Info : %s can't open file : %s\n");
}

int udp_Info(UdpInfo* r) {
  Fields f;
  f.num("server_port", &r->server_port)
      .num("max_connect", &r->max_connect)
      .num("i_frame_interval", &r->i_frame_interval)
      .num("fragment_size", &r->fragment_size)
      .num("bandwidth", &r->bandwidth);
  return readFields("/etc/udp_server.conf", f, "udp_Info : %s can't open file : %s\n");
}

int web_Info(WebInfo* r) {
  Fields f;
  f.num("port", &r->port).text("web_dir", r->web_dir);
  return readFields("/etc/web.conf", f, "web_Info : %s can't open file : %s\n");
}

int stream_Info(int stream, const char* path, StreamInfo* r) {
  if (stream < 0 || stream > 2 || path == nullptr) return 0;
  std::string p = "stream_" + std::to_string(stream + 1) + "_";
  Fields f;
  f.text(p + "encode_type", r->encode_type)
      .num(p + "video_resolution", &r->video_resolution)
      .num(p + "vbr", &r->vbr)
      .num(p + "bit_rate", &r->bit_rate)
      .num(p + "fps", &r->fps)
      .num(p + "i_frame_interval", &r->i_frame_interval)
      .num(p + "deinterlace_mode", &r->deinterlace_mode)
      .num(p + "port", &r->port);
  return readFields(path, f, "stream_Info : %s can't open file : %s\n");
}

int middle_info(MiddleInfo* r) {
  Fields f;
  f.num("middle_port", &r->middle_port)
      .num("video_type", &r->video_type)
      .num("allow_guest", &r->allow_guest)
      .text("encode_type", r->encode_type)
      .num("video_resolution", &r->video_resolution)
      .num("i_frame_interval", &r->i_frame_interval)
      .num("bit_rate", &r->bit_rate)
      .num("quality", &r->quality)
      .num("flickerless", &r->flickerless)
      .num("seq_type", &r->seq_type)
      .num("fps", &r->fps)
      .num("vbr", &r->vbr)
      .num("base_qp", &r->base_qp)
      .num("max_qp", &r->max_qp)
      .num("jpeg_cap_enable", &r->jpeg_cap_enable)
      .num("jpeg_cap_resolution", &r->jpeg_cap_resolution)
      .num("jpeg_cap_interval", &r->jpeg_cap_interval)
      .num("jpeg_cap_qvalue", &r->jpeg_cap_qvalue);
  return readFields("/etc/middle.conf", f, "middle_info: %s can't open file. : %s\n");
}

void local_storage_Default(LocalStorageInfo* r) {
  *r = LocalStorageInfo{};
  r->pre_record = 2;
  r->post_record = 2;
  for (auto& ch : r->ch) copy(ch.net_broken_ip, sizeof ch.net_broken_ip, " ");
}

void pppoe_Default(PppoeInfo* r, const char* dns_server) {
  *r = PppoeInfo{};
  copy(r->user, sizeof r->user, "none");
  copy(r->servicename, sizeof r->servicename, "none");
  copy(r->dnstype, sizeof r->dnstype, "none");
  copy(r->dns_server, sizeof r->dns_server, dns_server ? dns_server : "");
  r->mtu = 1412;
}

void general_Default(GeneralInfo* r) {
  copy(r->model_name, sizeof r->model_name, "Zentrive K73M");
  copy(r->serial_no, sizeof r->serial_no, "UNKNOWN");
  copy(r->software_version, sizeof r->software_version, "UNKNOWN");
  copy(r->install_location, sizeof r->install_location, "UNKNOWN");
}

void control_Default(ControlInfo* r) {
  *r = ControlInfo{};
  for (int c = 0; c < CONF_CHANNELS; ++c) {
    std::snprintf(r->ch[c].cam_alias, sizeof r->ch[c].cam_alias, "cam%d", c + 1);
    copy(r->ch[c].control_deamon, sizeof r->ch[c].control_deamon, "none");
    r->ch[c].cam_id = c + 1;
    r->ch[c].control_port = 2002 + c;
  }
  copy(r->control_serial, sizeof r->control_serial, "/dev/ttyAMA1");
  r->control_baudrate = 13;  // B9600
  r->control_databits = 48;  // CS8
}

void audio_Default(AudioInfo* r) {
  *r = AudioInfo{};
  copy(r->stop_encode_type, sizeof r->stop_encode_type, "G726");
  copy(r->ptoc_type, sizeof r->ptoc_type, "MP3__");
  r->ptoc_port = 1853;
  r->ptoc_volume = 100;
  r->max_connect = 50;
  r->stop_volume = 31;
  r->stop_mode = 1;
  r->stop_rate = 8;
  r->stop_bit = 8;
}

void motion_Default(MotionInfo* r) {
  *r = MotionInfo{};
  r->mv = 4000;
  r->sad = 20;
  r->sens = 20;
}

void stream_Default(int stream, StreamInfo* r) {
  static const StreamInfo kDefaults[3] = {
      {"H264", 1, 0, 1500, 30, 30, 0, 1852}, {"MJPG", 1, 0, 4000, 30, 30, 0, 1853}, {"MP4S", 6, 0, 64, 15, 1, 0, 1854}};
  if (stream >= 0 && stream <= 2) *r = kDefaults[stream];
}

void middle_Default(MiddleInfo* r) {
  *r = MiddleInfo{};
  r->allow_guest = 128;
  copy(r->encode_type, sizeof r->encode_type, "H264");
  r->video_resolution = 1;
  r->fps = 30;
  r->i_frame_interval = 30;
  r->bit_rate = 1500;
  r->quality = 50;
  r->seq_type = 2;
  r->base_qp = 23;
  r->max_qp = 26;
  r->jpeg_cap_resolution = 4;
  r->jpeg_cap_interval = 1;
  r->jpeg_cap_qvalue = 70;
}
