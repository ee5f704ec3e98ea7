#include "platform/widgets/TJPEGImage.h"

#include <csetjmp>
#include <cstdio>
#include <utility>

#include <jpeglib.h>

namespace {

// Larger pictures are refused before anything is allocated for them: a header of a
// few bytes may claim 65500 x 65500 pixels.
constexpr unsigned long kMaxPixels = 1UL << 26;
constexpr int kIndexedColours = 236;

// libjpeg reports an error by calling error_exit, which must not return. Ours jumps
// back to runGuarded below with the message recorded, so the library's C frames are
// left by longjmp and no C++ exception ever passes through them.
struct ErrorManager {
    jpeg_error_mgr pub; // first, so that libjpeg's pointer is also ours
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void errorExit(j_common_ptr info) {
    auto *error = reinterpret_cast<ErrorManager *>(info->err);
    error->pub.format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings (such as data that ends early, whose rest the library fills) and trace
// messages are ignored.
void ignoreMessage(j_common_ptr, int) {}

// Plain data only: the steps below run under setjmp, so nothing in them or in what
// they touch may need a destructor.
struct Session {
    jpeg_decompress_struct info;
    ErrorManager error;
    const unsigned char *data;
    std::size_t size;
    bool indexed;
    JSAMPARRAY rows;
    QRgb palette[256];
    int paletteSize;
};

using Step = void (*)(Session &);

bool runGuarded(Session &session, Step step) {
    if (setjmp(session.error.jump) != 0)
        return false;
    step(session);
    return true;
}

void createStep(Session &s) { jpeg_create_decompress(&s.info); }

void readHeaderStep(Session &s) {
    jpeg_mem_src(&s.info, s.data, static_cast<unsigned long>(s.size));
    jpeg_read_header(&s.info, TRUE);
}

void startStep(Session &s) {
    jpeg_decompress_struct &info = s.info;
    info.scale_num = 1;
    info.scale_denom = 1;
    info.do_fancy_upsampling = TRUE;
    info.dct_method = JDCT_ISLOW;
    info.out_color_space = JCS_RGB;
    info.quantize_colors = s.indexed ? TRUE : FALSE;
    if (s.indexed) {
        info.desired_number_of_colors = kIndexedColours;
        info.dither_mode = JDITHER_FS;
    }
    jpeg_start_decompress(&info);
}

void readScanlinesStep(Session &s) {
    jpeg_decompress_struct &info = s.info;
    while (info.output_scanline < info.output_height) {
        if (jpeg_read_scanlines(&info, s.rows + info.output_scanline,
                                info.output_height - info.output_scanline) == 0)
            break; // only a suspending source returns no rows; ours never suspends
    }
    // The colour map belongs to the decode and is freed when it finishes.
    s.paletteSize = 0;
    if (s.indexed && info.colormap != nullptr && info.out_color_components == 3) {
        for (int i = 0; i < info.actual_number_of_colors && i < 256; ++i)
            s.palette[i] = qRgb(info.colormap[0][i], info.colormap[1][i], info.colormap[2][i]);
        s.paletteSize = info.actual_number_of_colors < 256 ? info.actual_number_of_colors : 256;
    }
    jpeg_finish_decompress(&info);
}

// One decompression object for the life of one read, destroyed on every way out.
class Decompressor {
  public:
    Decompressor(const std::vector<unsigned char> &bytes, bool indexed) : s_() {
        s_.info.err = jpeg_std_error(&s_.error.pub);
        s_.error.pub.error_exit = errorExit;
        s_.error.pub.emit_message = ignoreMessage;
        s_.data = bytes.data();
        s_.size = bytes.size();
        s_.indexed = indexed;
        created_ = runGuarded(s_, createStep);
    }
    ~Decompressor() {
        if (created_)
            jpeg_destroy_decompress(&s_.info);
    }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;

    // Runs a step; on a library error throws its message, after the library returned.
    void run(Step step) {
        if (!runGuarded(s_, step))
            throw EJPEG(s_.error.message);
    }

    void readHeader() {
        if (!created_)
            throw EJPEG(s_.error.message);
        run(readHeaderStep);
    }

    Session &session() { return s_; }

  private:
    Session s_;
    bool created_ = false;
};

QImage decode(const std::vector<unsigned char> &bytes, bool indexed) {
    Decompressor decompressor(bytes, indexed);
    decompressor.readHeader();
    Session &s = decompressor.session();
    if (static_cast<unsigned long long>(s.info.image_width) * s.info.image_height > kMaxPixels)
        throw EJPEG("JPEG image too large: " + std::to_string(s.info.image_width) + " x " +
                    std::to_string(s.info.image_height) + " pixels");
    decompressor.run(startStep);

    const int width = static_cast<int>(s.info.output_width);
    const int height = static_cast<int>(s.info.output_height);
    const int components = s.info.output_components;
    if ((indexed && components != 1) || (!indexed && components != 3))
        throw EJPEG("Unsupported JPEG output format");
    QImage image(width, height, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (image.isNull())
        throw EJPEG("Insufficient memory");
    std::vector<JSAMPROW> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = image.scanLine(y);
    s.rows = rows.data();
    decompressor.run(readScanlinesStep);

    if (indexed)
        image.setColorTable(QList<QRgb>(s.palette, s.palette + s.paletteSize));
    return image;
}

} // namespace

EJPEG::EJPEG(std::string message) : Exception("EJPEG", std::move(message)) {}

void TJPEGImage::loadFromBytes(const unsigned char *data, std::size_t size) {
    bytes_.assign(data, data + size);
    decoded_ = false;
    bitmap_ = QImage();
    failed_ = false;
    width_ = 0;
    height_ = 0;
    try {
        Decompressor decompressor(bytes_, false);
        decompressor.readHeader();
        width_ = static_cast<int>(decompressor.session().info.image_width);
        height_ = static_cast<int>(decompressor.session().info.image_height);
    } catch (const EJPEG &) {
        // An unreadable header leaves the size 0 x 0; bitmap() reports the error.
    }
}

const QImage &TJPEGImage::bitmap(int displayDepth) const {
    const bool indexed = displayDepth <= 8;
    if (!decoded_ || decodedIndexed_ != indexed) {
        decoded_ = true;
        decodedIndexed_ = indexed;
        failed_ = false;
        try {
            bitmap_ = decode(bytes_, indexed);
        } catch (const EJPEG &e) {
            bitmap_ = QImage();
            failed_ = true;
            error_ = e.message();
        }
    }
    if (failed_)
        throw EJPEG(error_);
    return bitmap_;
}
