#pragma once
// Pictures: encoded JPEG or GIF bytes, decoded into 24-bit rows (red, green, blue) when drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Canvas.h"

namespace lhp {

struct DecodedPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Rows;  // Height rows of Width × 3 bytes
};

class TDevicePicture : public TDeviceGraphic {
public:
    enum class Format { Unknown, Jpeg, Gif };
    // Larger sides are refused before any pixel memory is taken.
    static constexpr int32_t kMaxSide = 65535;
    static constexpr int64_t kMaxBytes = int64_t{1} << 30;

    explicit TDevicePicture(std::string bytes);
    const std::string& Bytes() const { return bytes_; }
    Format GetFormat() const;
    // From the picture's header; 0 when it cannot be read.
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    // The pixels. A damaged or unknown picture raises EInvalidGraphic "Obrázek nelze přečíst: " + the reason.
    DecodedPicture Decode() const;

private:
    void readSize() const;
    std::string bytes_;
    mutable bool sized_ = false;
    mutable int32_t width_ = 0;
    mutable int32_t height_ = 0;
};

// The decoders themselves, for callers holding bytes only.
DecodedPicture decodeJpeg(const std::string& bytes);
DecodedPicture decodeGif(const std::string& bytes);

} // namespace lhp
