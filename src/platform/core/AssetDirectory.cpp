/*
 * Reads whole files below one process-wide root and checks the names that are resolved against it.
 * ReadAsync() creates a FileRead, which runs ReadWholeFile() on its own thread, or inside the
 * constructor when the at-once setting is on. The worker fills the bytes and the success flag and
 * then sets _done; the accessors look at _done first, so the owner can poll without a lock.
 */
#include "platform/core/AssetDirectory.h"

#include <fstream>
#include <utility>

namespace Platform {
namespace {

std::filesystem::path& RootStorage() {
    static std::filesystem::path root = ".";
    return root;
}

bool& ReadsAtOnceSetting() {
    static bool atOnce = false;
    return atOnce;
}

}  // namespace

FileRead::FileRead(std::filesystem::path path, bool atOnce) : _path(std::move(path)) {
    auto read = [this] {
        if (auto bytes = ReadWholeFile(_path)) {
            _bytes = std::move(*bytes);
            _succeeded = true;
        }
        // Stored last, also on failure, so a poller does not wait forever. The release pairs with
        // the acquire in IsDone(): whoever sees true also sees the finished bytes and flag.
        _done.store(true, std::memory_order_release);
    };
    if (atOnce) {
        read();
    } else {
        _worker = std::thread(read);
    }
}

FileRead::~FileRead() {
    // The worker writes to this object's members, so destruction blocks until the read has ended.
    Wait();
}

void FileRead::Wait() {
    // Not joinable after an at-once read or an earlier Wait(), so repeated calls do nothing.
    if (_worker.joinable()) _worker.join();
}

bool FileRead::Succeeded() const {
    return IsDone() && _succeeded;
}

const Bytes& FileRead::Bytes() const {
    static const Platform::Bytes none;
    return IsDone() ? _bytes : none;
}

std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // One sized read: going through a stream iterator byte by byte takes seconds for a
    // font collection in a debug build.
    Bytes bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken delivers fewer bytes and counts as failed. An
    // empty file succeeds with no bytes.
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size) return std::nullopt;
    return bytes;
}

const std::filesystem::path& AssetDirectory::Root() {
    return RootStorage();
}

void AssetDirectory::SetRoot(std::filesystem::path root) {
    RootStorage() = std::move(root);
}

std::string AssetDirectory::RootWithSlash() {
    return Root().string() + "/";
}

std::shared_ptr<FileRead> AssetDirectory::ReadAsync(const std::filesystem::path& fullPath) {
    return std::make_shared<FileRead>(fullPath, ReadsAtOnceSetting());
}

void AssetDirectory::SetReadsCompleteAtOnce(bool atOnce) {
    ReadsAtOnceSetting() = atOnce;
}

bool AssetDirectory::ReadsCompleteAtOnce() {
    return ReadsAtOnceSetting();
}

bool AssetDirectory::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string_view::npos) return false;
    if (name.find('\\') != std::string_view::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> AssetDirectory::Resolve(std::string_view name) {
    if (!IsSafeName(name)) return std::nullopt;
    // Only joins the paths; a missing file shows up when it is read.
    return Root() / std::filesystem::path(std::string(name));
}

}  // namespace Platform
