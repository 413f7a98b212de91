#pragma once
// An in-memory byte stream with a read/write position: what the composer
// returns and what the delivery client reads messages from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrelan::net::core {

class MemoryStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::string bytes) : data_(std::move(bytes)) {}

    // Writes at the current position, growing the stream as needed.
    void Write(std::string_view bytes) {
        if (position_ == data_.size()) {
            data_.append(bytes);
        } else {
            if (position_ + bytes.size() > data_.size()) data_.resize(position_ + bytes.size());
            data_.replace(position_, bytes.size(), bytes);
        }
        position_ += bytes.size();
    }
    // Reads up to `count` bytes from the current position.
    std::size_t Read(char* out, std::size_t count) {
        std::size_t n = std::min(count, data_.size() - position_);
        std::copy_n(data_.data() + position_, n, out);
        position_ += n;
        return n;
    }
    // The bytes from the current position to the end; the position stays.
    std::string_view Remaining() const { return std::string_view(data_).substr(position_); }

    std::size_t Position() const { return position_; }
    void SetPosition(std::size_t p) { position_ = std::min(p, data_.size()); }
    std::size_t Length() const { return data_.size(); }
    void Reserve(std::size_t n) { data_.reserve(n); }
    const std::string& Bytes() const { return data_; }
    // The bytes from the position to the end, moved out; the stream is left
    // empty.
    std::string TakeRemaining() {
        if (position_ > 0) data_.erase(0, position_);
        position_ = 0;
        return std::move(data_);
    }

private:
    std::string data_;
    std::size_t position_ = 0;
};

}  // namespace ostrelan::net::core
