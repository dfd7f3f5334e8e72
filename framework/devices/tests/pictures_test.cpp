// Pictures encoded here with libjpeg and giflib decode to the expected pixels; damaged ones raise a readable error.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include "framework/Pictures.h"
#include "platform/cz.h"
#include "platform/errors.h"

namespace lhp::test {
namespace {

using namespace literals;

// 4 × 4: red, green, blue, white in the top row, then darker copies.
std::vector<uint8_t> sampleRows()
{
    // Three bytes per pixel, red then green then blue, for four pixels.
    const uint8_t top[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::vector<uint8_t> rows;
    for (int y = 0; y < 4; ++y)
        for (uint8_t b : top) rows.push_back(static_cast<uint8_t>(b * (4 - y) / 4));
    return rows;
}

// Encodes RGB rows into a memory buffer at quality 100 with no chroma subsampling, which keeps
// decoded values within the tolerance the tests allow.
std::string encodeJpeg(const std::vector<uint8_t>& rows, int width, int height)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the buffer itself and stores its final size in size; it is
    // copied into the string and released with free at the end.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // This must follow jpeg_set_defaults, which would otherwise reset the sampling factors; 1 × 1
    // on every component keeps colour at full resolution.
    for (int c = 0; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The offset of a scanline is its index times width × 3 bytes; libjpeg takes a non-const
        // row pointer, so the const is cast away.
        JSAMPROW row = const_cast<uint8_t*>(rows.data()) + info.next_scanline * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// The output callback for giflib: UserData is the std::string passed to EGifOpen, and returning
// length reports every byte as written.
int appendToString(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// The palette holds the distinct colours of the rows.
std::string encodeGif(const std::vector<uint8_t>& rows, int width, int height, int screenWidth = 0,
                      int screenHeight = 0)
{
    // Each pixel's colour is found by a linear search through the palette and appended if new, and
    // the pixel stores its palette index, so the rows may hold at most 32 distinct colours to fit
    // the table.
    std::vector<GifColorType> colours;
    std::vector<GifByteType> indices;
    for (std::size_t i = 0; i < rows.size(); i += 3) {
        const GifColorType c{rows[i], rows[i + 1], rows[i + 2]};
        std::size_t k = 0;
        while (k < colours.size() &&
               !(colours[k].Red == c.Red && colours[k].Green == c.Green && colours[k].Blue == c.Blue))
            ++k;
        if (k == colours.size()) colours.push_back(c);
        indices.push_back(static_cast<GifByteType>(k));
    }
    while (colours.size() < 32) colours.push_back({0, 0, 0});
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToString, &error);
    ColorMapObject* map = GifMakeMapObject(32, colours.data());
    // A nonzero screenWidth or screenHeight declares a logical screen larger than the image, which
    // lets a test claim huge dimensions with only 16 pixels of data.
    EGifPutScreenDesc(gif, screenWidth ? screenWidth : width, screenHeight ? screenHeight : height, 8, 0, map);
    // The image sits at the origin, is not interlaced and has no local colour map, so the global
    // palette applies.
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    for (int y = 0; y < height; ++y) EGifPutLine(gif, indices.data() + y * width, width);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

TEST(pictures, EncodedPicturesDecodeToTheirPixels)
{
    const std::vector<uint8_t> rows = sampleRows();

    const TDevicePicture gif(encodeGif(rows, 4, 4));
    EXPECT_EQ(gif.GetFormat(), TDevicePicture::Format::Gif);
    EXPECT_EQ(gif.GetWidth(), 4);
    const DecodedPicture g = gif.Decode();
    EXPECT_EQ(g.Width, 4);
    EXPECT_EQ(g.Height, 4);
    // GIF is lossless, so the decoded rows must equal the source exactly.
    EXPECT_EQ(g.Rows, rows);

    const TDevicePicture jpeg(encodeJpeg(rows, 4, 4));
    EXPECT_EQ(jpeg.GetFormat(), TDevicePicture::Format::Jpeg);
    EXPECT_EQ(jpeg.GetHeight(), 4);
    const DecodedPicture j = jpeg.Decode();
    ASSERT_EQ(j.Rows.size(), rows.size());
    // JPEG is lossy even at quality 100, so each channel may differ by up to 8.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(j.Rows[i], rows[i], 8) << i;
}

TEST(pictures, DamagedPicturesRaiseAReadableErrorAndNothingElse)
{
    const std::vector<uint8_t> rows = sampleRows();
    const std::string jpeg = encodeJpeg(rows, 4, 4);
    std::string gif = encodeGif(rows, 4, 4);
    std::string damagedGif = gif;
    // The LZW minimum code size follows the image descriptor (10 bytes after the 13-byte header and the palette).
    const std::size_t lzw = 13 + 32 * 3 + 10;
    damagedGif[lzw] = 12;  // a code size the format does not allow
    // Only the declared screen is huge; the image data stays 4 × 4.
    std::string hugeGif = encodeGif(rows, 4, 4, 60000, 60000);

    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated JPEG", jpeg.substr(0, jpeg.size() / 2)},
        {"JPEG header only", jpeg.substr(0, 20)},
        {"damaged GIF LZW stream", damagedGif},
        {"GIF of 60000 x 60000", hugeGif},
        {"GIF cut short", gif.substr(0, 30)},
        {"not a picture", "hello"},
    };
    // Every failure message must start with this prefix; rfind(prefix, 0) == 0 tests exactly that.
    const std::string prefix(std::string("Obrázek nelze přečíst: "_cz));
    for (const auto& [name, bytes] : cases) {
        try {
            // A decode that succeeds is recorded as a failure, and an exception of any type other
            // than EInvalidGraphic escapes and fails the test.
            TDevicePicture(bytes).Decode();
            ADD_FAILURE() << name << ": decoded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << name << ": " << e.what();
        }
    }
}

} // namespace
} // namespace lhp::test
