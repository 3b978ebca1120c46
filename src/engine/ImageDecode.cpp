// Pictures from outside: the header is read by hand and checked against the limits before
// libpng or libjpeg sees a byte, then the decoder's own idea of the size is checked again.
#include "engine/ImageDecode.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "engine/SafeFile.h"
// clang-format off
#include <cstddef>  // jpeglib.h needs size_t and FILE declared before it
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <memory>
#include <vector>

namespace quad::engine {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr int kMaxJpegScans = 200;  // progressive files with endless scans only waste time

struct Size {
  int width = 0;
  int height = 0;
};

// The casts come before the shifts because a byte would otherwise promote to signed int, where
// 0x89 << 24 does not fit. The bytes 00 00 01 00 give 256.
std::uint32_t Be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
unsigned Be16(const std::uint8_t* p) {
  return (unsigned(p[0]) << 8) | p[1];
}

// Returns false in every case, so a bool check can record its reason and fail in one statement.
// Callers that return an optional ignore the result and return nullopt themselves. A null why
// drops the text.
bool Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

// The IHDR chunk always comes first, right after the signature.
bool PngHeaderSize(std::span<const std::uint8_t> b, Size* size, std::string* why) {
  // 8 bytes of signature, 8 of chunk length and type, and 13 of IHDR data: with 29 bytes present,
  // the reads up to b[23] below stay inside the span.
  if (b.size() < 8 + 8 + 13) return Refuse(why, "the PNG data ends inside its header");
  if (Be32(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0)
    return Refuse(why, "the PNG data does not start with a header chunk");
  std::uint32_t w = Be32(&b[16]);
  std::uint32_t h = Be32(&b[20]);
  // 0x7FFFFFFF is the largest value an int holds. A larger one would turn negative in the casts
  // below and slip under the upper limits in WithinLimits.
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
    return Refuse(why, "the PNG header declares an impossible size");
  *size = {int(w), int(h)};
  return true;
}

// Walks the JPEG markers to the first frame header (SOFn), never reading past the end.
bool JpegHeaderSize(std::span<const std::uint8_t> b, Size* size, std::string* why) {
  // For FF D8 FF E0 00 10, the walk starts at 2, reads marker E0 at 3 and length 16 at 4, and
  // moves on to the next marker at 4 + 16 = 20.
  std::size_t pos = 2;  // after SOI
  while (true) {
    if (pos >= b.size()) return Refuse(why, "the JPEG data ends before its frame header");
    if (b[pos] != 0xFF) return Refuse(why, "the JPEG data is corrupt before its frame header");
    while (pos < b.size() && b[pos] == 0xFF) ++pos;  // a marker, maybe after fill bytes
    if (pos >= b.size()) return Refuse(why, "the JPEG data ends before its frame header");
    std::uint8_t marker = b[pos++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // markers without a length
    // End of image or start of scan: compressed data would follow a scan header, so a frame header
    // has to come before it.
    if (marker == 0xD9 || marker == 0xDA) return Refuse(why, "the JPEG data has no frame header");
    if (pos + 2 > b.size()) return Refuse(why, "the JPEG data ends inside a marker");
    unsigned length = Be16(&b[pos]);
    // The length counts its own two bytes, so anything under 2 is invalid. The second test keeps
    // the whole segment inside the span before its fields are read or skipped.
    if (length < 2 || pos + length > b.size()) return Refuse(why, "the JPEG data ends inside a marker");
    // C4, C8 and CC lie in the same range but are not frame headers (Huffman tables, a reserved
    // code, arithmetic coding settings). Without the exclusion, table bytes would be read as a
    // size.
    bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) {
      // Length 2, precision 1, height 2, width 2 and component count 1 make 8 bytes, which covers
      // the reads at pos + 3 to pos + 6.
      if (length < 8) return Refuse(why, "the JPEG frame header is too short");
      unsigned h = Be16(&b[pos + 3]);
      unsigned w = Be16(&b[pos + 5]);
      if (w == 0 || h == 0) return Refuse(why, "the JPEG header declares an impossible size");
      *size = {int(w), int(h)};
      return true;
    }
    pos += length;
  }
}

// A size equal to the limit passes. This runs before the pixel buffers are allocated, because a
// small file can declare a huge picture.
bool WithinLimits(Size s, const ImageLimits& limits, std::string* why) {
  if (s.width > limits.maxWidth || s.height > limits.maxHeight)
    return Refuse(why, "the picture is " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                           ", over the limit of " + std::to_string(limits.maxWidth) + "x" +
                           std::to_string(limits.maxHeight));
  return true;
}

std::optional<ImageData> DecodePng(std::span<const std::uint8_t> bytes, Size declared, std::string* why) {
  png_image image;
  // libpng's simplified API expects a zeroed struct with only the version filled in before the
  // read begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Refuse(why, std::string("the PNG data is corrupt: ") + image.message);
    return std::nullopt;
  }
  // The buffer below is sized from the declared size, but libpng writes as many pixels as its own
  // header reading says, so the two must match.
  if (int(image.width) != declared.width || int(image.height) != declared.height) {
    png_image_free(&image);
    Refuse(why, "the PNG decoder disagrees with the header about the size");
    return std::nullopt;
  }
  // Set after the begin call, which fills in the file's own format. libpng then converts palette,
  // grey or 16-bit pixels to four 8-bit channels, matching the 4 bytes per pixel allocated below.
  image.format = PNG_FORMAT_RGBA;
  ImageData out;
  out.width = declared.width;
  out.height = declared.height;
  out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    Refuse(why, std::string("the PNG data is corrupt: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  png_image_free(&image);
  return out;
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the
// decode call. Warnings (such as data cut short) are treated as errors too, so a damaged file is
// refused instead of shown half grey.
struct JpegJob {
  jpeg_decompress_struct cinfo;
  // base must stay the first member: libjpeg hands the callbacks only a pointer to it, and they
  // cast that pointer back to Errors to reach jump and message.
  struct Errors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
  } errors;
  jpeg_progress_mgr progress;
  Size declared;
  std::uint8_t* rgba = nullptr;  // width * height * 4 bytes, owned by the caller
  std::uint8_t* row = nullptr;   // width * 3 bytes, owned by the caller
  // Set when RunJpeg itself gives up, and null when a callback jumped out, in which case the
  // reason is in errors.message. It points at string literals, so nobody frees it.
  const char* refusal = nullptr;
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegJob::Errors*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Levels of 0 and above are trace messages and are dropped.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0) JpegErrorExit(cinfo);  // a warning: the data is damaged
}

// libjpeg calls this while it works, including while it takes in the scans of a progressive file
// before giving out rows. Scan 200 still passes and scan 201 ends the decode.
void JpegProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxJpegScans) {
    auto* errors = reinterpret_cast<JpegJob::Errors*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message, "too many scans");
    std::longjmp(errors->jump, 1);
  }
}

// Only plain C objects live in this frame between setjmp and any longjmp back to it.
bool RunJpeg(JpegJob& job, std::span<const std::uint8_t> bytes) {
  // The direct call returns 0 and goes on. A longjmp from a callback arrives here with 1, so a
  // libjpeg error ends as a plain false.
  if (setjmp(job.errors.jump)) return false;
  jpeg_mem_src(&job.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&job.cinfo, TRUE) != JPEG_HEADER_OK) {
    job.refusal = "the JPEG data has no picture";
    return false;
  }
  if (int(job.cinfo.image_width) != job.declared.width ||
      int(job.cinfo.image_height) != job.declared.height) {
    job.refusal = "the JPEG decoder disagrees with the header about the size";
    return false;
  }
  // Must sit between reading the header, which sets a default, and starting, which fixes the
  // conversion. Grey pictures come out as RGB too.
  job.cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&job.cinfo);
  // job.row has room for width * 3 bytes and job.rgba for the declared size, so another layout
  // could overrun both.
  if (job.cinfo.output_components != 3 || int(job.cinfo.output_width) != job.declared.width ||
      int(job.cinfo.output_height) != job.declared.height) {
    job.refusal = "the JPEG decoder gave an unexpected layout";
    return false;
  }
  const std::size_t w = job.cinfo.output_width;
  while (job.cinfo.output_scanline < job.cinfo.output_height) {
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    std::size_t y = job.cinfo.output_scanline;
    JSAMPROW rows[1] = {job.row};
    if (jpeg_read_scanlines(&job.cinfo, rows, 1) != 1) {
      job.refusal = "the JPEG data ends early";
      return false;
    }
    // Rows are packed without padding: at width 100, row 2 starts at byte 2 * 100 * 4 = 800.
    std::uint8_t* dst = job.rgba + y * w * 4;
    for (std::size_t x = 0; x < w; ++x) {
      dst[x * 4 + 0] = job.row[x * 3 + 0];
      dst[x * 4 + 1] = job.row[x * 3 + 1];
      dst[x * 4 + 2] = job.row[x * 3 + 2];
      // JPEG carries no alpha, so each pixel is made opaque.
      dst[x * 4 + 3] = 255;
    }
  }
  jpeg_finish_decompress(&job.cinfo);
  return true;
}

std::optional<ImageData> DecodeJpeg(std::span<const std::uint8_t> bytes, Size declared, std::string* why) {
  // libjpeg keeps pointers into the job (err and progress), so it must stay at one address until
  // the destroy call.
  auto job = std::make_unique<JpegJob>();
  job->declared = declared;
  // jpeg_std_error fills in the whole handler table, so the two replacements have to come after
  // it.
  job->cinfo.err = jpeg_std_error(&job->errors.base);
  job->errors.base.error_exit = &JpegErrorExit;
  job->errors.base.emit_message = &JpegEmitMessage;
  job->errors.message[0] = '\0';
  jpeg_create_decompress(&job->cinfo);
  // Attached after jpeg_create_decompress, which clears the struct but keeps err. Set earlier, the
  // progress hook would be lost.
  job->progress.progress_monitor = &JpegProgress;
  job->cinfo.progress = &job->progress;

  ImageData out;
  out.width = declared.width;
  out.height = declared.height;
  out.rgba.resize(std::size_t(declared.width) * std::size_t(declared.height) * 4);
  // Both buffers belong to this frame and not to RunJpeg, because a longjmp does not run
  // destructors in the frames it leaves.
  std::vector<std::uint8_t> row(std::size_t(declared.width) * 3);
  job->rgba = out.rgba.data();
  job->row = row.data();

  bool ok = RunJpeg(*job, bytes);
  // Runs on success and failure alike, and frees what libjpeg allocated even when the decode was
  // cut off midway.
  jpeg_destroy_decompress(&job->cinfo);
  if (!ok) {
    Refuse(why, job->refusal ? std::string(job->refusal)
                             : std::string("the JPEG data is corrupt: ") + job->errors.message);
    return std::nullopt;
  }
  return out;
}

}  // namespace

// Goes by the leading bytes alone. The JPEG match also guarantees the two bytes that
// JpegHeaderSize skips.
ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) return ImageFormat::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

std::optional<ImageData> DecodeImageBytes(std::span<const std::uint8_t> bytes, std::string* why,
                                          const ImageLimits& limits) {
  if (bytes.size() > limits.maxBytes) {
    Refuse(why, "the picture is " + std::to_string(bytes.size()) + " bytes, over the limit of " +
                    std::to_string(limits.maxBytes));
    return std::nullopt;
  }
  ImageFormat format = DetectImageFormat(bytes);
  if (format == ImageFormat::Unknown) {
    Refuse(why, bytes.empty() ? "there is no picture data" : "the data is not a PNG or JPEG picture");
    return std::nullopt;
  }
  Size size;
  bool known =
      format == ImageFormat::Png ? PngHeaderSize(bytes, &size, why) : JpegHeaderSize(bytes, &size, why);
  // The size check runs only once a header was parsed. Whichever step fails has already filled in
  // why.
  if (!known || !WithinLimits(size, limits, why)) return std::nullopt;
  return format == ImageFormat::Png ? DecodePng(bytes, size, why) : DecodeJpeg(bytes, size, why);
}

bool WritePng(const std::string& path, const ImageData& image, std::string* why) {
  // libpng gets only a pointer and the dimensions, so a short buffer would be read past its end.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
    return Refuse(why, "the picture has no pixels or the wrong number of them");
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // Encoded in memory first: libpng's own file writer removes the path when it fails. The
  // simplified writer stores no time chunk, so the same pixels give the same file.
  png_alloc_size_t size = 0;
  std::vector<std::uint8_t> bytes;
  // With a null buffer this call only works out the size needed; the second call encodes into the
  // buffer of that size.
  bool ok = png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr) != 0;
  if (ok) {
    bytes.resize(size);
    ok = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr) != 0;
  }
  std::string message = png.message;
  png_image_free(&png);
  if (!ok) return Refuse(why, "cannot encode the PNG: " + message);
  std::string error;
  // Uses size, which the second call updates to the bytes it wrote.
  if (!WriteFileSafely(path, {reinterpret_cast<const char*>(bytes.data()), size}, &error))
    return Refuse(why, error);
  return true;
}

}  // namespace quad::engine
