#pragma once
// Readers and defaults of the device's settings files. Each *_Default fills a record; each reader
// then overwrites what its file holds (1 after reading, 0 when the file cannot be opened, which
// is logged to syslog). Numbers are read with atoi, flags are 1 when the value begins with "true".
constexpr int CONF_CHANNELS = 4;  // per-channel keys carry the suffixes "", "_2", "_3", "_4"
constexpr int CONF_TEXT = 64;
constexpr int CONF_PATH = 128;

struct LocalStorageInfo {
  int storage_type, overwrite, file_format, pre_record, post_record;
  char mount_point[CONF_PATH];
  struct Channel {
    int rec_mode, sel_stream_no, motion_enable, di_enable, net_broken_enable, i_frame_enable;
    char net_broken_ip[CONF_TEXT];
  } ch[CONF_CHANNELS];
};

struct EventInfo {
  int server_port;
  struct Channel {
    int sensor_type, di_preset_enable, di_preset_number, di_do_enable, di_do_time, di_do_num;
    int motion_preset_enable, motion_preset_number, motion_do_enable, motion_do_time;
    int period_event_enable, period_event_time, period_preset_enable, period_preset_number;
    int period_do_enable, period_do_time;
  } ch[CONF_CHANNELS];
};

struct OsdInfo {
  int locate_enable, date_enable, time_enable, r0, g0, b0, r1, g1, b1;
  int locate_x, locate_y, date_x, date_y, time_x, time_y, time_type, date_type;
  int logo_enable, logo_x, logo_y;
};

constexpr int MOTION_AREAS = 64;
struct MotionInfo {
  int enable, area[MOTION_AREAS], mv, sad, sens;
};

struct DdnsInfo {
  int enable;
  char server[CONF_TEXT], id[CONF_TEXT], pw[CONF_TEXT], hd[CONF_TEXT];
};

struct Ddns6Info {
  int enable;
  char server[CONF_TEXT], which_ip[CONF_TEXT], id[CONF_TEXT], pw[CONF_TEXT], hd[CONF_TEXT];
};

struct PppoeInfo {
  char user[CONF_TEXT], servicename[CONF_TEXT], dnstype[CONF_TEXT], dns_server[CONF_TEXT];
  int mtu;
};

struct Network6Info {
  char ipv6addr[CONF_TEXT], ipv6gateway[CONF_TEXT], ipv6nameserver[CONF_TEXT];
  int tunnel_enable;
  char ipv4end[CONF_TEXT], ipv6end[CONF_TEXT];
};

struct NetworkInfo {
  char bootproto[CONF_TEXT], ip[CONF_TEXT], netmask[CONF_TEXT], broadcast[CONF_TEXT], network[CONF_TEXT];
  char gateway[CONF_TEXT], hostname[CONF_TEXT], domainname[CONF_TEXT], nameserver[CONF_TEXT];
};

struct EventControlInfo {
  struct {
    int enable, detect_area, sensitivity, period;
  } input;
  struct {
    int enable, out_time;
  } dio_output;
  struct {
    int enable, port, which_cam;
    char server[CONF_TEXT], user[CONF_TEXT], user_pw[CONF_TEXT], image_name[CONF_TEXT];
  } ftp;
  struct {
    int enable, port, which_cam;
    char server[CONF_TEXT], to[CONF_TEXT], subject[CONF_TEXT], from[CONF_TEXT];
  } email;
  struct {
    int enable, which_cam;
    char server[CONF_TEXT];
  } notify;
};

struct GeneralInfo {
  char model_name[CONF_TEXT], serial_no[CONF_TEXT], software_version[CONF_TEXT], install_location[CONF_TEXT];
};

struct ControlInfo {
  struct Channel {
    char cam_alias[CONF_TEXT], control_deamon[CONF_TEXT];
    int cam_id, control_port;
  } ch[CONF_CHANNELS];
  char control_serial[CONF_TEXT];
  int control_baudrate, control_databits, control_parity, control_stopbits;
};

struct AudioInfo {
  char ptoc_type[CONF_TEXT], stop_encode_type[CONF_TEXT];
  int ptoc_port, ptoc_volume, stop_volume, stop_rate, stop_bit, stop_mode, stop_gain, max_connect;
};

struct TcpInfo {
  int server_port, max_connect, i_frame_interval, sb_size, ib_count;
};
struct UdpInfo {
  int server_port, max_connect, i_frame_interval, fragment_size, bandwidth;
};
struct WebInfo {
  int port;
  char web_dir[CONF_PATH];
};

struct StreamInfo {
  char encode_type[5];
  int video_resolution, vbr, bit_rate, fps, i_frame_interval, deinterlace_mode, port;
};

struct MiddleInfo {
  int middle_port, video_type, allow_guest;
  char encode_type[5];
  int video_resolution, i_frame_interval, bit_rate, quality, flickerless, seq_type, fps, vbr;
  int base_qp, max_qp, jpeg_cap_enable, jpeg_cap_resolution, jpeg_cap_interval, jpeg_cap_qvalue;
};

int local_storage_Info(LocalStorageInfo* r);
int event_Info(EventInfo* r);
int osd_Info(OsdInfo* r);
int motion_Info(const char* path, MotionInfo* r);
int ddns_Info(DdnsInfo* r);
int ddns6_Info(Ddns6Info* r);
int pppoe_Info(PppoeInfo* r);
int network6_Info(Network6Info* r);
int network_Info(NetworkInfo* r);
int eventcontrol_Info(const char* path, EventControlInfo* r);
int general_info(GeneralInfo* r);
int control_Info(ControlInfo* r);
int audio_Info(AudioInfo* r);
// The time-zone index (0..55); 45 when the file opens but lacks the key or holds an index out
// of range.
int get_timezone(int* timezone);
int tcp_Info(TcpInfo* r);
int udp_Info(UdpInfo* r);
int web_Info(WebInfo* r);
// stream 0..2 of the stream file; 0 for another index.
int stream_Info(int stream, const char* path, StreamInfo* r);
int middle_info(MiddleInfo* r);

void local_storage_Default(LocalStorageInfo* r);
// dns_server: the public resolver used when the file names none.
void pppoe_Default(PppoeInfo* r, const char* dns_server = "9.9.9.9");
void general_Default(GeneralInfo* r);
void control_Default(ControlInfo* r);
void audio_Default(AudioInfo* r);
void motion_Default(MotionInfo* r);
void stream_Default(int stream, StreamInfo* r);
void middle_Default(MiddleInfo* r);
