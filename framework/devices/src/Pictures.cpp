/*
 * Decodes JPEG and GIF bytes into a flat RGB buffer of three bytes per pixel, row after row, and
 * lets TDevicePicture report its format and size without a full decode. A JPEG goes through
 * libjpeg twice: a header pass whose size checkSize judges, then a pixel pass into a buffer sized
 * beforehand. A GIF is read by giflib from memory through gifRead, with the screen size checked
 * before the whole file is loaded, and only its first frame is converted through its palette.
 * Every decode failure is raised as EInvalidGraphic through unreadable.
 */
#include "framework/Pictures.h"

#include <gif_lib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

#include "platform/cz.h"
#include "platform/errors.h"

namespace lhp {

using namespace literals;

namespace {

// Every decode error ends here, so callers catch one exception type whose text starts with a fixed
// prefix.
[[noreturn]] void unreadable(std::string_view reason)
{
    throw EInvalidGraphic(std::string("Obrázek nelze přečíst: "_cz) + std::string(reason));
}

// The product is taken in 64 bits, so a 65535 × 65535 picture is refused by the kMaxBytes test
// rather than overflowing.
void checkSize(int64_t width, int64_t height)
{
    if (width <= 0 || height <= 0) unreadable("prázdný obrázek"_cz);
    if (width > TDevicePicture::kMaxSide || height > TDevicePicture::kMaxSide ||
        width * height * 3 > TDevicePicture::kMaxBytes)
        unreadable(std::string("příliš velký ("_cz) + std::to_string(width) + " x " + std::to_string(height) + ")");
}

// libjpeg's default handler ends the process: this one jumps back with the library's message.
struct JpegError {
    // Must stay the first member: jpegFailed casts the library's error-manager pointer back to the
    // whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Called by libjpeg on a fatal error; it never returns to the library but jumps back to the setjmp
// in jpegRun with the formatted message.
void jpegFailed(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings (level -1) report damaged data the library would paint over in grey: a picture cut short fails too.
void jpegWarning(j_common_ptr info, int level)
{
    if (level < 0) jpegFailed(info);
}

// Reads the header (and the pixels when asked) with no C++ object alive across a possible longjmp.
bool jpegRun(const std::string& bytes, bool pixels, DecodedPicture& out, char* message)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFailed;
    error.manager.emit_message = jpegWarning;
    error.message[0] = 0;
    // A nonzero return means jpegFailed jumped here: the decompressor is freed and the message
    // copied to the caller, who throws only after this frame is gone.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        std::strncpy(message, error.message, JMSG_LENGTH_MAX);
        return false;
    }
    jpeg_create_decompress(&info);
    // Reads straight from the string's storage, so bytes must stay unchanged while the
    // decompressor lives.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    out.Width = static_cast<int32_t>(info.image_width);
    out.Height = static_cast<int32_t>(info.image_height);
    // A header-only pass fills Width and Height and touches no pixels.
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    // The pixel pass writes into out.Rows, which the caller must already have sized to Width ×
    // Height × 3 from the header pass.
    if (out.Width <= 0 || out.Height <= 0 || out.Width > TDevicePicture::kMaxSide ||
        out.Height > TDevicePicture::kMaxSide) {
        jpeg_destroy_decompress(&info);
        return true;  // the caller refuses the size
    }
    // RGB output keeps each scanline exactly rowBytes long, matching the layout of out.Rows.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = static_cast<std::size_t>(out.Width) * 3;
    // One scanline per call, written straight to its place, e.g. scanline 2 of a 640-wide picture
    // starts at byte 3840.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.Rows.data() + static_cast<std::size_t>(info.output_scanline) * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Read position over the bytes, handed to giflib as UserData.
struct GifSource {
    const std::string* bytes;
    std::size_t position = 0;
};

// Copies at most length bytes from the current position and returns how many, so at the end of the
// data giflib gets fewer bytes than asked; a negative length reads nothing.
int gifRead(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* source = static_cast<GifSource*>(gif->UserData);
    const std::size_t left = source->bytes->size() - source->position;
    const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(length < 0 ? 0 : length));
    std::memcpy(buffer, source->bytes->data() + source->position, n);
    source->position += n;
    return static_cast<int>(n);
}

// Falls back to the bare code when giflib has no text for it, e.g. "GIF 999".
std::string gifReason(int code)
{
    const char* text = GifErrorString(code);
    return text ? text : "GIF " + std::to_string(code);
}

} // namespace

DecodedPicture decodeJpeg(const std::string& bytes)
{
    // The first pass reads only the header, so an oversized picture is refused before its buffer
    // is allocated.
    DecodedPicture header;
    char message[JMSG_LENGTH_MAX] = {};
    if (!jpegRun(bytes, false, header, message)) unreadable(message);
    checkSize(header.Width, header.Height);
    DecodedPicture out;
    // E.g. 640 × 480 gives 921600 bytes, the space the second jpegRun fills.
    out.Rows.resize(static_cast<std::size_t>(int64_t{header.Width} * header.Height * 3));
    if (!jpegRun(bytes, true, out, message)) unreadable(message);
    return out;
}

DecodedPicture decodeGif(const std::string& bytes)
{
    // Must outlive the GIF handle, which keeps a pointer to it.
    GifSource source{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, gifRead, &error);
    if (!gif) unreadable(gifReason(error));
    // Closes the handle on every way out, including the throws from unreadable below.
    struct Closer {
        GifFileType* gif;
        ~Closer() { DGifCloseFile(gif, nullptr); }
    } closer{gif};
    // The screen size is checked before DGifSlurp allocates a raster of it.
    checkSize(gif->SWidth, gif->SHeight);
    if (DGifSlurp(gif) != GIF_OK) unreadable(gifReason(gif->Error));
    // Only the first frame is converted; any later frames are ignored.
    if (gif->ImageCount < 1) unreadable("GIF bez obrázku"_cz);
    const SavedImage& image = gif->SavedImages[0];
    const GifImageDesc& d = image.ImageDesc;
    // A frame's own palette takes precedence over the global one.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map || !image.RasterBits) unreadable("GIF bez palety"_cz);
    // The frame's size is checked separately, since it may differ from the screen size.
    checkSize(d.Width, d.Height);
    DecodedPicture out;
    out.Width = d.Width;
    out.Height = d.Height;
    out.Rows.resize(static_cast<std::size_t>(int64_t{d.Width} * d.Height * 3));
    for (std::size_t i = 0; i < static_cast<std::size_t>(d.Width) * d.Height; ++i) {
        const int index = image.RasterBits[i];
        // An index past the palette is refused instead of reading past the colour table.
        if (index >= map->ColorCount) unreadable("GIF: barva mimo paletu"_cz);
        out.Rows[i * 3] = map->Colors[index].Red;
        out.Rows[i * 3 + 1] = map->Colors[index].Green;
        out.Rows[i * 3 + 2] = map->Colors[index].Blue;
    }
    return out;
}

TDevicePicture::TDevicePicture(std::string bytes) : bytes_(std::move(bytes)) {}

TDevicePicture::Format TDevicePicture::GetFormat() const
{
    // A JPEG is recognised by its start marker 0xFF 0xD8 and a GIF by its "GIF8" signature;
    // anything else is Unknown.
    if (bytes_.size() >= 3 && static_cast<unsigned char>(bytes_[0]) == 0xFF &&
        static_cast<unsigned char>(bytes_[1]) == 0xD8)
        return Format::Jpeg;
    if (bytes_.compare(0, 4, "GIF8") == 0) return Format::Gif;
    return Format::Unknown;
}

// Works out the size once; sized_ is set first, so a JPEG whose header fails is not read again and
// its width and height stay unchanged.
void TDevicePicture::readSize() const
{
    if (sized_) return;
    sized_ = true;
    if (GetFormat() == Format::Gif && bytes_.size() >= 10) {
        // The GIF screen size is stored little-endian at bytes 6 to 9, e.g. 0x80 0x02 gives 640.
        width_ = static_cast<unsigned char>(bytes_[6]) | static_cast<unsigned char>(bytes_[7]) << 8;
        height_ = static_cast<unsigned char>(bytes_[8]) | static_cast<unsigned char>(bytes_[9]) << 8;
    } else if (GetFormat() == Format::Jpeg) {
        DecodedPicture header;
        char message[JMSG_LENGTH_MAX] = {};
        if (jpegRun(bytes_, false, header, message)) {
            width_ = header.Width;
            height_ = header.Height;
        }
    }
}

int32_t TDevicePicture::GetWidth() const
{
    readSize();
    return width_;
}

int32_t TDevicePicture::GetHeight() const
{
    readSize();
    return height_;
}

// Decodes in full on each call; nothing is cached.
DecodedPicture TDevicePicture::Decode() const
{
    switch (GetFormat()) {
    case Format::Jpeg: return decodeJpeg(bytes_);
    case Format::Gif: return decodeGif(bytes_);
    default: unreadable("neznámý formát"_cz);
    }
}

} // namespace lhp
