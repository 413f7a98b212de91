#pragma once
// A file attached to a composed message (its name and whole content) and the
// ordered list of them.
#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "transport/core/memory_stream.h"

namespace ostrelan::net::mime {

// An attachment file could not be read completely.
class AttachmentError : public std::runtime_error {
public:
    AttachmentError(std::string path, std::string reason);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

struct Attachment {
    // Reads the whole file; FileName is the last component of the path.
    // Throws AttachmentError when the file is missing, unreadable, not a
    // regular file, or ends before its reported size.
    explicit Attachment(const std::string& path);
    // The bytes from the stream's position to its end; the position is put
    // back afterwards.
    Attachment(std::string fileName, std::istream& stream);
    Attachment(std::string fileName, core::MemoryStream& stream);
    // The given bytes as they are.
    Attachment(std::string fileName, std::string data);

    std::string FileName;
    std::string Data;  // raw bytes
};

class Attachments {
public:
    // Appends and returns the new entry's index.
    std::size_t Add(Attachment attachment);
    const Attachment& Item(std::size_t index) const { return items_.at(index); }
    Attachment& Item(std::size_t index) { return items_.at(index); }
    void SetItem(std::size_t index, Attachment attachment) { items_.at(index) = std::move(attachment); }
    const Attachment& operator[](std::size_t index) const { return items_.at(index); }
    Attachment& operator[](std::size_t index) { return items_.at(index); }
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    void Clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Attachment> items_;
};

}  // namespace ostrelan::net::mime
