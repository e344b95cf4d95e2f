// Storing one file on an FTP server (the internet-access calls InternetOpen,
// InternetConnect, FtpSetCurrentDirectory, FtpPutFile), on libcurl.
// The devices' FTP servers are small: the transfer is active mode with PORT only
// (no EPRT), one CWD to the folder, image type, no proxy. Every step has a time-out
// and a stop flag aborts the transfer.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace win {

// Results as the management tool knows them.
constexpr int FTP_STORED = 0;
constexpr int FTP_NO_INTERNET = -1;    // the library could not be set up
constexpr int FTP_NO_CONNECTION = -2;  // host unreachable or login refused
constexpr int FTP_NO_FOLDER = -3;      // folder change refused
constexpr int FTP_STORE_FAILED = -4;   // store refused, cut, aborted or not as long as the file

struct FtpPutRequest {
  std::string host;  // dotted address or name
  std::uint16_t port = 21;
  std::string user, password;
  std::string localPath;
  std::string remoteFolder = "/tmp/";
  std::string remoteName;
  int connectTimeoutMs = 5000;
  // The transfer is given up when fewer than 1 byte a second move for this long.
  int stallTimeoutMs = 15000;
  const std::atomic<bool>* stop = nullptr;  // set: abort as soon as possible
};

struct FtpPutResult {
  int code = FTP_STORE_FAILED;
  std::string reason;  // words for the user, empty when stored
};

// Stores the file. "Stored" means the server answered the upload with 226 and then
// reports the remote file as long as the local one; a store that failed after the
// upload began deletes the partial remote file.
FtpPutResult FtpPutFile(const FtpPutRequest& request);

}  // namespace win
