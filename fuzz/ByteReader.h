// Reads a fuzz input as a stream of small numbers and texts; past the end it gives zeros and
// empty texts, so every input has a meaning.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace fuzz {

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool atEnd() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::int16_t int16() { return static_cast<std::int16_t>(byte() | (byte() << 8)); }
    std::int64_t int64() {
        std::uint64_t n = 0;
        for (int i = 0; i < 8; ++i)
            n |= static_cast<std::uint64_t>(byte()) << (8 * i);
        return static_cast<std::int64_t>(n);
    }
    double real() {
        const std::int64_t bits = int64();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // A UTF-8 text of up to `byte()` bytes.
    QString text() {
        const std::size_t n = std::min<std::size_t>(byte(), size_ - std::min(at_, size_));
        const QString s = QString::fromUtf8(reinterpret_cast<const char*>(data_ + at_),
                                            static_cast<qsizetype>(n));
        at_ += n;
        return s;
    }
    // Everything left, as UTF-8.
    QString rest() {
        const std::size_t n = size_ - std::min(at_, size_);
        const QString s = QString::fromUtf8(reinterpret_cast<const char*>(data_ + at_),
                                            static_cast<qsizetype>(n));
        at_ = size_;
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace fuzz
