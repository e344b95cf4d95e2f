#include "win/ftp_put.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace win {
namespace {

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

bool globalInit() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

// Percent-encodes one path segment so that curl passes it on as it stands.
std::string encodeSegment(const std::string& s) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string trimSlashes(std::string s) {
  while (!s.empty() && s.front() == '/') s.erase(s.begin());
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

// "ftp://host:port/%2Ftmp/" : the folder as one segment, so the single CWD is "CWD /tmp".
std::string folderUrl(const FtpPutRequest& r) {
  std::string host = r.host.find(':') != std::string::npos ? "[" + r.host + "]" : r.host;
  std::string url = "ftp://" + host + ":" + std::to_string(r.port) + "/";
  const std::string folder = trimSlashes(r.remoteFolder);
  const bool absolute = !r.remoteFolder.empty() && r.remoteFolder.front() == '/';
  if (!folder.empty()) url += encodeSegment((absolute ? "/" : "") + folder) + "/";
  return url;
}

std::string remotePath(const FtpPutRequest& r) {
  const std::string folder = trimSlashes(r.remoteFolder);
  const bool absolute = !r.remoteFolder.empty() && r.remoteFolder.front() == '/';
  return (absolute ? "/" : "") + folder + (folder.empty() ? "" : "/") + r.remoteName;
}

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

int onProgress(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* flag = static_cast<const std::atomic<bool>*>(stop);
  return flag && flag->load() ? 1 : 0;
}

void commonOptions(CURL* c, const FtpPutRequest& r) {
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, discard);
  curl_easy_setopt(c, CURLOPT_USERNAME, r.user.c_str());
  curl_easy_setopt(c, CURLOPT_PASSWORD, r.password.c_str());
  curl_easy_setopt(c, CURLOPT_PROXY, "");
  curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
  curl_easy_setopt(c, CURLOPT_FTP_USE_EPRT, 0L);
  curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeoutMs));
  curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(r.connectTimeoutMs));
  const long stallSeconds = std::max(1, r.stallTimeoutMs / 1000);
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, stallSeconds);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, stallSeconds);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(r.stop));
}

bool connected(CURL* c) {
  curl_off_t t = 0;
  return curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &t) == CURLE_OK && t > 0;
}

// Removes what a failed store left behind; bounded, and done even after a stop.
void deletePartial(const FtpPutRequest& r) {
  CurlHandle c(curl_easy_init());
  if (!c) return;
  FtpPutRequest quick = r;
  quick.stop = nullptr;
  quick.connectTimeoutMs = std::min(r.connectTimeoutMs, 2000);
  quick.stallTimeoutMs = 2000;
  commonOptions(c.get(), quick);
  const std::string url = folderUrl(r);
  std::unique_ptr<curl_slist, SlistDeleter> quote(curl_slist_append(nullptr, ("DELE " + remotePath(r)).c_str()));
  curl_easy_setopt(c.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(c.get(), CURLOPT_NOBODY, 1L);
  curl_easy_setopt(c.get(), CURLOPT_QUOTE, quote.get());
  curl_easy_setopt(c.get(), CURLOPT_TIMEOUT_MS, 4000L);
  curl_easy_perform(c.get());
}

FtpPutResult failure(int code, const std::string& what, CURLcode rc, const char* detail) {
  FtpPutResult out;
  out.code = code;
  out.reason = what;
  if (rc != CURLE_OK) out.reason += std::string(": ") + (detail && *detail ? detail : curl_easy_strerror(rc));
  return out;
}

}  // namespace

FtpPutResult FtpPutFile(const FtpPutRequest& r) {
  if (!globalInit()) return failure(FTP_NO_INTERNET, "internet access could not be set up", CURLE_OK, nullptr);
  CurlHandle c(curl_easy_init());
  if (!c) return failure(FTP_NO_INTERNET, "internet access could not be set up", CURLE_OK, nullptr);
  if (r.remoteName.empty() || r.remoteName.find('/') != std::string::npos)
    return failure(FTP_STORE_FAILED, "invalid remote file name", CURLE_OK, nullptr);
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(r.localPath.c_str(), "rb"));
  struct stat st {};
  if (!file || fstat(fileno(file.get()), &st) != 0)
    return failure(FTP_STORE_FAILED, "cannot read " + r.localPath, CURLE_OK, nullptr);

  char error[CURL_ERROR_SIZE] = "";
  commonOptions(c.get(), r);
  const std::string url = folderUrl(r) + encodeSegment(r.remoteName);
  curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c.get(), CURLOPT_READDATA, file.get());
  curl_easy_setopt(c.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(st.st_size));
  const CURLcode rc = curl_easy_perform(c.get());
  if (rc != CURLE_OK) {
    switch (rc) {
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_CONNECT:
      case CURLE_LOGIN_DENIED:
      case CURLE_WEIRD_SERVER_REPLY: return failure(FTP_NO_CONNECTION, "no FTP connection to " + r.host, rc, error);
      case CURLE_REMOTE_ACCESS_DENIED:
        return failure(FTP_NO_FOLDER, "the server refused the folder " + r.remoteFolder, rc, error);
      default: break;
    }
    if (!connected(c.get()) && rc != CURLE_ABORTED_BY_CALLBACK)
      return failure(FTP_NO_CONNECTION, "no FTP connection to " + r.host, rc, error);
    deletePartial(r);
    return failure(FTP_STORE_FAILED, "storing " + r.remoteName + " failed", rc, error);
  }
  // The server said 226; now it must also hold every byte.
  error[0] = '\0';
  curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 0L);
  curl_easy_setopt(c.get(), CURLOPT_READDATA, nullptr);
  curl_easy_setopt(c.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1));
  curl_easy_setopt(c.get(), CURLOPT_NOBODY, 1L);
  const CURLcode sized = curl_easy_perform(c.get());
  curl_off_t remote = -1;
  curl_easy_getinfo(c.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &remote);
  if (sized != CURLE_OK || remote != static_cast<curl_off_t>(st.st_size)) {
    deletePartial(r);
    FtpPutResult out = failure(FTP_STORE_FAILED,
                               "the server holds " + std::to_string(static_cast<long long>(remote)) + " of " +
                                   std::to_string(static_cast<long long>(st.st_size)) + " bytes of " + r.remoteName,
                               sized, error);
    return out;
  }
  return {FTP_STORED, ""};
}

}  // namespace win
