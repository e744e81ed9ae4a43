/*
 * Wraps the standard file system calls and the POSIX ones so that ordinary failures come back as
 * false, an empty result or a status, mostly with an error line. Reads go through readWhole, which
 * fetches a regular file in one buffer. Whole-file writes go through replaceFile: the contents are
 * built in memory, written and flushed to a temporary file, renamed into place, and then the
 * folder is flushed. That order is what keeps the old file intact until the new one is complete.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine::files {

bool exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool ensureFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec) log::error("cannot create folder {}: {}", folder.string(), ec.message());
    return !ec;
}

std::vector<std::string> list(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened, or an error while stepping, ends the loop and leaves the
    // names gathered so far.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool copyFolder(const fs::path& from, const fs::path& to) {
    if (!isFolder(from) || !ensureFolder(to)) return false;
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) log::error("cannot copy {} to {}: {}", from.string(), to.string(), ec.message());
    return !ec;
}

bool emptyFolder(const fs::path& folder) {
    bool ok = true;
    // The removal stands before ok, so one failure does not stop the remaining entries from being
    // removed.
    for (auto& name : list(folder)) ok = files::remove(folder / name) && ok;
    return ok;
}

bool remove(const fs::path& path) {
    std::error_code ec;
    // A path that does not exist is no error here, so removing it returns true.
    fs::remove_all(path, ec);
    if (ec) log::error("cannot remove {}: {}", path.string(), ec.message());
    return !ec;
}

namespace {
// The whole file, read at once into storage of its size, without a stream buffer in between. Opened
// without blocking, so that a pipe or device in a file's place is refused rather than waited on; for a
// regular file that changes nothing.
template <typename Bytes>
std::optional<Bytes> readWhole(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    // Closes the descriptor on every way out of the function, including an exception from
    // allocating the buffer.
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    // Asks the open descriptor and not the path, so the file checked is the very one that is read,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    Bytes out(static_cast<size_t>(status.st_size), 0);
    size_t got = 0;
    // A read may deliver less than asked or be interrupted by a signal, so it repeats until the
    // size taken above is reached. Bytes appended to the file after that are not read.
    while (got < out.size()) {
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);  // a file that shrank meanwhile gives what it still has
    return out;
}
}  // namespace

FileRead readFile(const fs::path& file) {
    FileRead r;
    std::error_code ec;
    const auto status = fs::status(file, ec);
    // Tested before ec, because a missing file can set ec too and must be reported as missing, not
    // as failed.
    if (status.type() == fs::file_type::not_found) return r;
    // From here on each early return means failed; only the end of the function changes it to
    // read.
    r.status = FileRead::Status::failed;
    if (ec) {
        r.error = ec.message();
        return r;
    }
    if (status.type() != fs::file_type::regular) {
        r.error = "it is not a file";
        return r;
    }
    // readWhole can also return none without a failing system call, when the path is no longer a
    // regular file. Clearing errno keeps an older error from being given as the reason.
    errno = 0;
    auto bytes = readWhole<std::vector<uint8_t>>(file);
    if (!bytes) {
        r.error = errno ? std::strerror(errno) : "the read broke off";
        return r;
    }
    r.bytes = std::move(*bytes);
    r.status = FileRead::Status::read;
    return r;
}

std::optional<std::vector<uint8_t>> readBytes(const fs::path& file) { return readWhole<std::vector<uint8_t>>(file); }

std::optional<std::string> readText(const fs::path& file) { return readWhole<std::string>(file); }

namespace {

// Takes the reason from errno, so it has to be called before anything else can change it.
std::runtime_error systemError(const std::string& doing) {
    return std::runtime_error(doing + ": " + std::strerror(errno));
}

// Writes the bytes into a new file and flushes them to the disk before it returns, so that a rename
// over the old file never exposes a file whose contents are still in flight.
void writeDurably(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw systemError("cannot open " + path.string());
    try {
        // A write may take only part of the bytes; done marks where the next one continues.
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw systemError("write failed");
            done += static_cast<size_t>(n);
        }
        if (::fsync(fd) != 0) throw systemError("flush failed");
    } catch (...) {
        ::close(fd);
        throw;
    }
    // Stands outside the try block so that the descriptor is not closed a second time by the
    // handler. A failing close counts as a failed write, since some file systems report write
    // errors only then.
    if (::close(fd) != 0) throw systemError("close failed");
}

// Makes a rename inside the folder last through a power cut. Some file systems cannot flush a folder;
// the rename itself has happened either way.
void flushFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        log::error("cannot rename {} to {}: {}", from.string(), to.string(), ec.message());
        return false;
    }
    flushFolder(to.parent_path());
    return true;
}

bool replaceFile(const fs::path& file, const std::function<void(std::ostream&)>& writer) {
    if (file.has_parent_path() && !ensureFolder(file.parent_path())) return false;
    // For "a.json" this is "a.json.tmp" in the same folder, so the rename stays within one file
    // system and can replace the old file in one step.
    fs::path temp = file;
    temp += ".tmp";
    try {
        // The writer fills memory first: if it throws or the stream fails, the temporary file has
        // not even been opened.
        std::ostringstream out(std::ios::binary);
        writer(out);
        if (!out) throw std::runtime_error("the contents could not be made");
        writeDurably(temp, out.view());
        std::error_code ec;
        fs::rename(temp, file, ec);
        if (ec) throw std::runtime_error(ec.message());
        flushFolder(file.parent_path());
        return true;
    } catch (const std::exception& e) {
        log::error("cannot write {}: {}", file.string(), e.what());
        std::error_code ec;
        // Clears away a partly written temporary file; if none was made, this does nothing.
        fs::remove(temp, ec);
        return false;
    }
}

bool writeBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    return replaceFile(file, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    });
}

bool writeText(const fs::path& file, std::string_view text) {
    return replaceFile(file,
                       [&](std::ostream& out) { out.write(text.data(), static_cast<std::streamsize>(text.size())); });
}

}  // namespace engine::files
