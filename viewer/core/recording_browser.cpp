#include "recording_browser.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "viewer/core/index_parser.h"
#include "win/file_find.h"
#include "win/file_rules.h"
#include "win/path.h"
#include "win/worker.h"

namespace viewer {
namespace {

bool isFolder(const std::string& path) {
  const std::uint32_t a = win::getFileAttributes(path);
  return a != win::INVALID_FILE_ATTRIBUTES && (a & win::FILE_ATTRIBUTE_DIRECTORY);
}

bool isFile(const std::string& path) {
  const std::uint32_t a = win::getFileAttributes(path);
  return a != win::INVALID_FILE_ATTRIBUTES && !(a & win::FILE_ATTRIBUTE_DIRECTORY);
}

std::string withoutTrailingSeparator(std::string s) {
  while (s.size() > 3 && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  return s;
}

bool endsWithAvi(const std::string& name) { return name.size() >= 3 && name.compare(name.size() - 3, 3, "avi") == 0; }

// "name without its last three characters, plus idx": the index of a take found by listing.
std::string companionIndex(const std::string& path) { return path.substr(0, path.size() - 3) + "idx"; }

}  // namespace

// The takes of a listing with parsed names, looked at by a few threads at once: their sizes, and
// whether their indexes are due for a rebuild (opening a thousand small files one after another
// is most of a day's listing). Shared with the threads, which may outlive a listing given up.
struct TakeLook {
  std::string folder;  // native, with its final "/"
  std::vector<std::string> names;
  std::vector<std::uint64_t> sizes;
  std::vector<unsigned char> due, found;
  std::atomic<std::size_t> next{0}, done{0};
  std::atomic<bool> given_up{false};
  std::mutex mutex;
  std::condition_variable finished;

  void work(const win::StopToken& token) {
    for (std::size_t i; !token.StopRequested() && !given_up.load() && (i = next++) < names.size();) {
      struct stat st {};
      if (::stat((folder + names[i]).c_str(), &st) == 0) {
        found[i] = 1;
        sizes[i] = std::uint64_t(st.st_size);
        if (sizes[i] > kTinyRecordingBytes) due[i] = indexRebuildDue(folder, names[i]) ? 1 : 0;
      }
      if (++done == names.size()) {
        std::lock_guard lock(mutex);
        finished.notify_all();
      }
    }
  }
};

// The threads that help look at takes: made at the first listing that wants them and kept for
// the next ones, waiting for a look to be given.
class TakeLookers {
 public:
  explicit TakeLookers(std::size_t count) : state_(std::make_shared<State>()) {
    for (std::size_t i = 0; i < count; ++i) {
      auto w = std::make_unique<win::Worker>("take look");
      if (w->Start([state = state_](const win::StopToken& token) { state->run(token); }))
        workers_.push_back(std::move(w));
    }
  }
  ~TakeLookers() {
    {
      std::lock_guard lock(state_->mutex);
      state_->quit = true;
      state_->look.reset();
    }
    state_->wake.notify_all();
    workers_.clear();  // each joined within its bound
  }
  TakeLookers(const TakeLookers&) = delete;
  TakeLookers& operator=(const TakeLookers&) = delete;

  std::size_t size() const { return workers_.size(); }
  void give(std::shared_ptr<TakeLook> look) {
    {
      std::lock_guard lock(state_->mutex);
      state_->look = std::move(look);
      ++state_->generation;
    }
    state_->wake.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::shared_ptr<TakeLook> look;
    std::uint64_t generation = 0;
    bool quit = false;

    void run(const win::StopToken& token) {
      std::uint64_t seen = 0;
      for (;;) {
        std::shared_ptr<TakeLook> l;
        {
          std::unique_lock lock(mutex);
          wake.wait(lock, [&] { return quit || generation != seen; });
          if (quit) return;
          seen = generation;
          l = look;
        }
        if (l) l->work(token);
      }
    }
  };
  std::shared_ptr<State> state_;
  std::vector<std::unique_ptr<win::Worker>> workers_;
};

std::string indexPathOf(const std::string& recordingPath) {
  const auto dot = recordingPath.find_last_of('.');
  const auto sep = recordingPath.find_last_of("\\/");
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return recordingPath + ".idx";
  return recordingPath.substr(0, dot) + ".idx";
}

std::string dayFolderOf(const std::string& storage, const CCalendarDate& date) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "\\%d\\%02d\\%.2d", date.year(), date.month(), date.day());
  return withoutTrailingSeparator(storage) + buf;
}

std::string monthFolderOf(const std::string& storage, const CCalendarDate& date) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "\\%d\\%02d\\", date.year(), date.month());
  return withoutTrailingSeparator(storage) + buf;
}

std::uint32_t daysWithRecordings(const std::string& storage, int year, int month) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "\\%.4d\\%.2d", year, month);
  const std::string folder = withoutTrailingSeparator(storage) + buf;
  const int length = CCalendarDate::DaysInMonth(year, month);
  std::vector<win::FindData> entries;
  if (win::findFiles(folder + "\\*.*", entries) != win::ERROR_SUCCESS) return 0;
  std::uint32_t mask = 0;
  auto mark = [&](int day) {
    if (day >= 1 && day <= length) mask |= 1u << (day - 1);
  };
  for (const win::FindData& e : entries) {
    if (!e.isDirectory()) {
      if (!endsWithAvi(e.name)) continue;
      RecordingName n;
      ParseName(e.name, &n);
      if (n.hasStartDate()) mark(n.startDay);
      continue;
    }
    if (e.name.size() < 2) continue;
    const std::string tail = e.name.substr(e.name.size() - 2);
    if (tail[0] < '0' || tail[0] > '9' || tail[1] < '0' || tail[1] > '9') continue;
    std::vector<win::FindData> inside;
    if (win::findFiles(folder + "\\" + e.name + "\\*.*", inside) != win::ERROR_SUCCESS) continue;
    if (std::any_of(inside.begin(), inside.end(),
                    [](const win::FindData& f) { return !f.isDirectory() && endsWithAvi(f.name); }))
      mark((tail[0] - '0') * 10 + (tail[1] - '0'));
  }
  return mask;
}

RecordingBrowser::~RecordingBrowser() = default;

RecordingBrowser::RecordingBrowser(std::string allText) : all_(std::move(allText)) {
  resetList(hosts_);
  resetList(channels_);
  resetList(times_);
}

void RecordingBrowser::resetList(FilterList& list) const {
  list.entries.assign(1, all_);
  list.choice = 0;
}

int RecordingBrowser::Fill(const std::string& storage, const CCalendarDate& date) {
  if (busy_) {
    pending_ = Request::Fill;
    pendingStorage_ = storage;
    pendingDate_ = date;
    return 1;
  }
  storage_ = storage;
  date_ = date;
  busy_ = true;
  bool found = false;
  Request request = Request::Fill;
  for (;;) {
    pending_ = Request::None;
    stopped_ = false;
    if (request == Request::Fill) {
      found = fillOnce();
    } else {
      listFolder();
    }
    if (pending_ == Request::None || stopped_) break;
    request = pending_;
    if (request == Request::Fill) storage_ = pendingStorage_, date_ = pendingDate_;
  }
  busy_ = false;
  return found ? 1 : 0;
}

void RecordingBrowser::Refill() {
  if (busy_) {
    if (pending_ == Request::None) pending_ = Request::Refill;
    return;
  }
  busy_ = true;
  for (;;) {
    pending_ = Request::None;
    stopped_ = false;
    listFolder();
    if (pending_ == Request::None || stopped_) break;
    if (pending_ == Request::Fill) {
      busy_ = false;
      Fill(pendingStorage_, pendingDate_);
      return;
    }
  }
  busy_ = false;
}

bool RecordingBrowser::fillOnce() {
  resetList(hosts_);
  resetList(channels_);
  resetList(times_);
  tree_.hostFilter.clear();
  tree_.channelFilter = tree_.slotFilter = 0;
  tree_.clear();
  ++generation_;
  std::string folder = dayFolderOf(storage_, date_);
  if (!isFolder(folder)) {
    folder = monthFolderOf(storage_, date_);
    if (!isFolder(folder)) {
      folder_.clear();
      return false;
    }
  }
  folder_ = withoutTrailingSeparator(folder);
  listFolder();
  return true;
}

bool RecordingBrowser::listFolder() {
  std::string folder = dayFolderOf(storage_, date_);
  if (!isFolder(folder)) {
    folder = monthFolderOf(storage_, date_);
    if (!isFolder(folder)) return false;
  }
  folder = withoutTrailingSeparator(folder);
  tree_.clear();
  counts_ = {};
  ++generation_;
  std::vector<win::FindData> files;
  (void)win::findNames(folder + "\\*.avi", files);  // a folder that cannot be listed shows no takes
  std::string nativeFolder;
  if (win::toNativePath(folder, nativeFolder) != win::ERROR_SUCCESS) return false;
  auto look = std::make_shared<TakeLook>();
  look->folder = nativeFolder + "/";
  std::vector<std::size_t> lookOf(files.size(), SIZE_MAX);
  std::vector<RecordingName> parsed;
  for (std::size_t i = 0; i < files.size(); ++i) {
    RecordingName n;
    if (files[i].isDirectory() || ParseName(files[i].name, &n) != 1) continue;
    lookOf[i] = look->names.size();
    look->names.push_back(files[i].name);
    parsed.push_back(std::move(n));
  }
  look->sizes.assign(look->names.size(), 0);
  look->due.assign(look->names.size(), 1);
  look->found.assign(look->names.size(), 0);
  if (!lookAtTakes(look)) return false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (hooks_.pump && !hooks_.pump()) {
      stopped_ = true;
      break;
    }
    if (pending_ != Request::None) return false;  // a newer request starts again
    if (files[i].isDirectory()) continue;
    const std::size_t k = lookOf[i];
    if (k != SIZE_MAX && !look->found[k]) continue;  // gone meanwhile
    ++counts_.listed;
    if (k == SIZE_MAX) continue;  // a name of another kind
    listedOne(folder, files[i].name, parsed[k], look->sizes[k], look->due[k] != 0);
  }
  tree_.prune();
  tree_.sort();
  ++generation_;
  return true;
}

bool RecordingBrowser::lookAtTakes(const std::shared_ptr<TakeLook>& look) {
  const std::size_t n = look->names.size();
  if (n >= kLookAlone) {
    if (!lookers_) lookers_ = std::make_unique<TakeLookers>(kLookThreads - 1);
    lookers_->give(look);
  }
  look->work(win::StopToken());  // this thread looks too
  // A slow drive: messages still run while the helpers finish.
  std::unique_lock lock(look->mutex);
  while (!look->finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return look->done.load() >= n; })) {
    lock.unlock();
    const bool go = !hooks_.pump || hooks_.pump();
    lock.lock();
    if (!go) stopped_ = true;
    if (!go || pending_ != Request::None) {
      look->given_up = true;
      return false;
    }
  }
  return true;
}

void RecordingBrowser::listedOne(const std::string& folder, const std::string& name, const RecordingName& n,
                                 std::uint64_t size, bool indexDue) {
  const std::string path = folder + "\\" + name;
  if (size <= kTinyRecordingBytes) {
    // Only a finished take by its final name; a file a writer holds is refused.
    if (win::deleteFile(path) == win::ERROR_SUCCESS) {
      ++counts_.tinyDeleted;
      const std::string index = companionIndex(path);
      if (isFile(index)) (void)win::deleteFile(index);
    }
    return;
  }
  if (n.startYear != date_.year() || n.startMonth != date_.month() || n.startDay != date_.day()) return;
  if (std::find(hosts_.entries.begin(), hosts_.entries.end(), n.address) == hosts_.entries.end())
    hosts_.entries.push_back(n.address);
  if (tree_.insert(n, path)) ++counts_.shown;
  if (!indexDue) return;  // the index is fine (PrepareIndex looks again before it starts one)
  std::string nativeFolder;
  if (win::toNativePath(folder, nativeFolder) != win::ERROR_SUCCESS) return;
  auto parser = std::make_shared<CParser>(nativeFolder, name);
  if (parser->PrepareIndex() != 0) return;
  ++counts_.rebuilt;
  if (hooks_.rebuild) hooks_.rebuild(parser);
  else parser->ParseMotionDetection();
}

void RecordingBrowser::SelectHost(int choice) {
  if (choice < 0 || std::size_t(choice) >= hosts_.entries.size()) return;
  hosts_.choice = choice;
  tree_.hostFilter = choice == 0 ? std::string() : hosts_.entries[std::size_t(choice)];
  if (choice == 0) {
    resetList(channels_);
    resetList(times_);
  } else if (channels_.onlyAll()) {
    for (int c = 1; c <= 4; ++c) channels_.entries.push_back(channelFilterText(c));
  }
  channels_.choice = times_.choice = 0;
  tree_.channelFilter = tree_.slotFilter = 0;
  Refill();
}

void RecordingBrowser::SelectChannel(int choice) {
  if (choice < 0 || std::size_t(choice) >= channels_.entries.size()) return;
  channels_.choice = choice;
  tree_.channelFilter = choice;
  if (choice == 0) {
    resetList(times_);
  } else if (times_.onlyAll()) {
    for (int k = 1; k <= 12; ++k) times_.entries.push_back(timeSlotText(k));
  }
  times_.choice = 0;
  tree_.slotFilter = 0;
  Refill();
}

void RecordingBrowser::SelectTime(int choice) {
  if (choice < 0 || std::size_t(choice) >= times_.entries.size()) return;
  times_.choice = choice;
  tree_.slotFilter = choice;
  Refill();
}

std::string RecordingBrowser::GetPath(const RecordingTree::Ref& ref) const {
  const RecordingTree::Recording* r = tree_.recording(ref);
  return r ? r->path : std::string();
}

RecordingBrowser::DeleteOutcome RecordingBrowser::DeleteRecording(const RecordingTree::Ref& ref) {
  DeleteOutcome out;
  const RecordingTree::Recording* r = tree_.recording(ref);
  if (!r) return out;
  const std::string path = r->path, index = indexPathOf(path);
  out.recordingError = win::deleteFile(path);
  if (out.recordingError != win::ERROR_SUCCESS) return out;
  if (isFile(index)) out.indexError = win::deleteFile(index);
  out.deleted = true;
  out.levelsRemoved = tree_.remove(ref);
  ++generation_;
  return out;
}

}  // namespace viewer
