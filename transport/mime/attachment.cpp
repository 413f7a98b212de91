#include "transport/mime/attachment.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrelan::net::mime {

namespace {

std::string LastPathComponent(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string ReadWholeFile(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throw AttachmentError(path, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw AttachmentError(path, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw AttachmentError(path, "not a regular file");
    std::string data(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    // A read may return less than asked; keep going until the whole size is in.
    while (done < data.size()) {
        ssize_t n = ::read(fd.get(), data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw AttachmentError(path, std::strerror(errno));
        }
        if (n == 0)
            throw AttachmentError(path, "the file ended after " + std::to_string(done) + " of " +
                                            std::to_string(data.size()) + " bytes");
        done += static_cast<std::size_t>(n);
    }
    return data;
}

}  // namespace

AttachmentError::AttachmentError(std::string path, std::string reason)
    : std::runtime_error("Cannot read attachment file \"" + path + "\": " + reason),
      path_(std::move(path)) {}

Attachment::Attachment(const std::string& path)
    : FileName(LastPathComponent(path)), Data(ReadWholeFile(path)) {}

Attachment::Attachment(std::string fileName, std::istream& stream) : FileName(std::move(fileName)) {
    std::streampos start = stream.tellg();
    char buffer[65536];
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0)
        Data.append(buffer, static_cast<std::size_t>(stream.gcount()));
    stream.clear();
    if (start != std::streampos(-1)) stream.seekg(start);
}

Attachment::Attachment(std::string fileName, core::MemoryStream& stream)
    : FileName(std::move(fileName)), Data(stream.Remaining()) {}

Attachment::Attachment(std::string fileName, std::string data)
    : FileName(std::move(fileName)), Data(std::move(data)) {}

std::size_t Attachments::Add(Attachment attachment) {
    items_.push_back(std::move(attachment));
    return items_.size() - 1;
}

}  // namespace ostrelan::net::mime
