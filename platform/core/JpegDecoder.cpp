/*
 * Drives libjpeg in steps, each a plain function that takes its arguments from the shared Session.
 * A library error inside a step jumps back to runGuarded, and run then throws the recorded message
 * as EJPEG or EJPEGMemory, clear of the library's frames. The constructor creates the decompressor
 * and reads the header; start, readRows and finish then work on the same library state, so they
 * must be called in that order.
 */
#include "platform/core/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <utility>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

// libjpeg reports an error by calling error_exit, which must not return. Ours jumps
// back to runGuarded below with the message recorded, so the library's C frames are
// left by longjmp and no C++ exception ever passes through them.
struct JpegDecoder::Session {
    jpeg_decompress_struct info;
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    // A fixed array of the length format_message requires, so recording an error allocates
    // nothing.
    char message[JMSG_LENGTH_MAX];
    bool outOfMemory;
    // Tells the destructor whether there is library state to release.
    bool created;
    std::string warning;
    // The step's arguments: plain data only, as the steps run under setjmp.
    const unsigned char *data;
    std::size_t size;
    int eighths;
    bool indexed;
    int colours;
    unsigned char *const *rows;
    int count;
};

namespace {

using Session = JpegDecoder::Session;

Session *sessionOf(j_common_ptr info) { return static_cast<Session *>(info->client_data); }

void errorExit(j_common_ptr info) {
    Session *s = sessionOf(info);
    info->err->format_message(info, s->message);
    // Past max_memory_to_use the library asks for a backing store, which it has none of.
    s->outOfMemory = info->err->msg_code == JERR_NO_BACKING_STORE;
    std::longjmp(s->jump, 1);
}

// The first warning (level -1) is kept; trace messages are ignored.
void keepWarning(j_common_ptr info, int level) {
    Session *s = sessionOf(info);
    if (level >= 0 || !s->warning.empty())
        return;
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    s->warning = text;
}

using Step = void (*)(Session &);

bool runGuarded(Session &s, Step step) {
    // setjmp returns 0 when first called and 1 when errorExit jumps here. The jump skips
    // destructors, so a step must hold no local object that needs one.
    if (setjmp(s.jump) != 0)
        return false;
    step(s);
    return true;
}

void run(Session &s, Step step) {
    if (runGuarded(s, step))
        return;
    if (s.outOfMemory)
        throw EJPEGMemory(s.message);
    throw EJPEG(s.message);
}

void createStep(Session &s) {
    jpeg_create_decompress(&s.info);
    // Set only after creation has returned, as an error in it jumps past this line.
    s.created = true;
    // The memory manager exists only once the decompressor is created, so the cap cannot be set
    // earlier.
    s.info.mem->max_memory_to_use = JpegDecoder::kMaxMemory;
}

void readHeaderStep(Session &s) {
    jpeg_mem_src(&s.info, s.data, static_cast<unsigned long>(s.size));
    jpeg_read_header(&s.info, TRUE);
}

// Must run after the header is read: jpeg_read_header fills these fields with defaults, which
// would overwrite the choices made here.
void startStep(Session &s) {
    jpeg_decompress_struct &info = s.info;
    info.scale_num = static_cast<unsigned>(s.eighths);
    info.scale_denom = 8;
    info.do_fancy_upsampling = TRUE;
    info.dct_method = JDCT_ISLOW;
    info.out_color_space = JCS_RGB;
    info.quantize_colors = s.indexed ? TRUE : FALSE;
    if (s.indexed) {
        info.desired_number_of_colors = s.colours;
        info.dither_mode = JDITHER_FS;
    }
    jpeg_start_decompress(&info);
}

void readRowsStep(Session &s) {
    int done = 0;
    // The library may return fewer rows than asked, hence the loop. When count exceeds the rows
    // left, the surplus rows are left untouched.
    while (done < s.count && s.info.output_scanline < s.info.output_height) {
        const JDIMENSION got = jpeg_read_scanlines(&s.info, const_cast<JSAMPARRAY>(s.rows + done),
                                                   JDIMENSION(s.count - done));
        if (got == 0)
            break; // only a suspending source returns no rows; ours never suspends
        done += int(got);
    }
}

// The library reports an error here if rows are still unread, so all of them must be read first.
void finishStep(Session &s) { jpeg_finish_decompress(&s.info); }

} // namespace

EJPEG::EJPEG(std::string message) : Exception("EJPEG", std::move(message)) {}

JpegDecoder::JpegDecoder(const unsigned char *data, std::size_t size) : s_(new Session()) {
    // The error manager must be in place before createStep, since creation itself can fail.
    // Creation clears the rest of the struct but keeps err and client_data.
    s_->info.err = jpeg_std_error(&s_->pub);
    s_->info.client_data = s_.get();
    s_->pub.error_exit = errorExit;
    s_->pub.emit_message = keepWarning;
    s_->data = data;
    s_->size = size;
    run(*s_, createStep);
    try {
        run(*s_, readHeaderStep);
    } catch (const EJPEG &) {
        // A constructor that throws gets no destructor call, so the library's memory is released
        // here.
        jpeg_destroy_decompress(&s_->info);
        throw;
    }
}

JpegDecoder::~JpegDecoder() {
    if (s_->created)
        jpeg_destroy_decompress(&s_->info);
}

int JpegDecoder::width() const { return int(s_->info.image_width); }

int JpegDecoder::height() const { return int(s_->info.image_height); }

int JpegDecoder::eighthsToCover(int width, int height, int wantWidth, int wantHeight) {
    if (wantWidth <= 0 || wantHeight <= 0)
        return 8;
    // For 400 x 300 covering 265 x 201, 5/8 gives 250 x 188, too small, and 6/8 gives 300 x 225,
    // so the answer is 6.
    for (int eighths = 1; eighths < 8; ++eighths) {
        // libjpeg rounds a scaled side up.
        const long long w = (static_cast<long long>(width) * eighths + 7) / 8;
        const long long h = (static_cast<long long>(height) * eighths + 7) / 8;
        if (w >= wantWidth && h >= wantHeight)
            return eighths;
    }
    return 8;
}

void JpegDecoder::start(int eighths, bool indexed, int colours) {
    s_->eighths = eighths < 1 ? 1 : eighths > 8 ? 8 : eighths;
    s_->indexed = indexed;
    s_->colours = colours;
    run(*s_, startStep);
}

int JpegDecoder::outputWidth() const { return int(s_->info.output_width); }

int JpegDecoder::outputHeight() const { return int(s_->info.output_height); }

int JpegDecoder::components() const { return s_->info.output_components; }

void JpegDecoder::readRows(unsigned char *const *rows, int count) {
    s_->rows = rows;
    s_->count = count;
    run(*s_, readRowsStep);
}

std::vector<std::uint32_t> JpegDecoder::palette() const {
    std::vector<std::uint32_t> colours;
    const jpeg_decompress_struct &info = s_->info;
    // Without quantizing there is no colour map, so an RGB decode gives an empty palette.
    if (info.colormap == nullptr || info.out_color_components != 3)
        return colours;
    // The map holds one array per component: red 0x12, green 0x34 and blue 0x56 at index i become
    // 0x123456.
    for (int i = 0; i < info.actual_number_of_colors && i < 256; ++i)
        colours.push_back(std::uint32_t(info.colormap[0][i]) << 16 |
                          std::uint32_t(info.colormap[1][i]) << 8 | info.colormap[2][i]);
    return colours;
}

void JpegDecoder::finish() { run(*s_, finishStep); }

const std::string &JpegDecoder::warning() const { return s_->warning; }
