#pragma once
// Temporary folders and whole-file reads and writes for tests that check the files they make.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pipeline::testing {

struct TempDir {
    std::string path;
    TempDir() {
        char t[] = "/tmp/pipeline-test-XXXXXX";
        path = ::mkdtemp(t);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string file(const std::string& name) const { return path + "/" + name; }
};

inline std::vector<std::uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const std::string& path, const std::vector<std::uint8_t>& d) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(d.data()), static_cast<long>(d.size()));
}

inline std::string tagAt(const std::vector<std::uint8_t>& d, std::size_t off) {
    return off + 4 <= d.size() ? std::string(d.begin() + static_cast<long>(off), d.begin() + static_cast<long>(off) + 4) : "";
}
// Little-endian values at off (the caller keeps off inside the data).
inline std::uint32_t u16At(const std::vector<std::uint8_t>& d, std::size_t off) {
    return d[off] | (static_cast<std::uint32_t>(d[off + 1]) << 8);
}
inline std::uint32_t u32At(const std::vector<std::uint8_t>& d, std::size_t off) {
    return u16At(d, off) | (u16At(d, off + 2) << 16);
}

// Writes past `bytes` fail with EFBIG while it lives (signal ignored): a full disk stand-in.
struct FileSizeLimit {
    rlimit saved{};
    explicit FileSizeLimit(rlim_t bytes) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit l = saved;
        l.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved); }
};

}  // namespace pipeline::testing
