/*
 * Looks through a question file's folder for pictures named after it, and writes a warning for
 * each one that the quiz would not show, would show in part or would show without a description.
 * run() matches the names and numbers, and examine() reads a picture and turns the result of
 * decodeJpeg() or decodePng() into one message. Both decoders fill a Decoded and throw the pixels
 * away, since only success, size and damage matter. The PNG steps share a PngReading, which
 * libpng's callbacks reach through the pointers registered with it, and must run in order: header,
 * row setup, rows.
 */
#include "check/PictureFilesCheck.h"

#include "Messages.h"
#include "core/PictureDescription.h"
#include "core/PictureLimits.h"
#include "platform/core/JpegDecoder.h"
#include "platform/core/PathNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <csetjmp>
#include <cstring>
#include <ostream>
#include <vector>

#include <png.h>

namespace {

// What decoding a picture found: its size, and what keeps the quiz from
// showing it whole, empty when nothing does.
struct Decoded {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::string error; // the quiz cannot show it
    bool outOfMemory = false;
    // Filled for JPEG only; a PNG that fails part way sets error instead.
    std::string damage; // the quiz shows it in part
};

Decoded decodeJpeg(const QByteArray &bytes) {
    Decoded found;
    try {
        JpegDecoder decoder(reinterpret_cast<const unsigned char *>(bytes.constData()),
                            std::size_t(bytes.size()));
        found.width = decoder.width();
        found.height = decoder.height();
        // A picture over the limit returns with its size and no error, before its pixels are
        // decoded; examine() then words the warning from the size.
        if (!PictureLimits::fits(found.width, found.height))
            return found;
        decoder.start(1, false);
        std::vector<unsigned char> row(std::size_t(decoder.outputWidth()) *
                                       std::size_t(decoder.components()));
        // One row buffer is overwritten for each line, so memory does not grow with the height.
        unsigned char *rows[] = {row.data()};
        for (int y = 0; y < decoder.outputHeight(); ++y)
            decoder.readRows(rows, 1);
        decoder.finish();
        // libjpeg carries on past corrupt data with a warning, so this is read only after the last
        // row.
        found.damage = decoder.warning();
    } catch (const EJPEGMemory &) {
        found.outOfMemory = true;
    } catch (const EJPEG &error) {
        found.error = error.message();
    }
    return found;
}

// libpng reports an error by a longjmp to the step that called it, as
// JpegDecoder does for libjpeg: the steps keep to plain data.
struct PngReading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const unsigned char *data = nullptr;
    std::size_t size = 0;
    // Bytes already handed to libpng; never more than size, which the subtraction in pngRead()
    // relies on.
    std::size_t at = 0;
    char message[200] = {};
    bool endedEarly = false;
    png_uint_32 width = 0, height = 0;
    int passes = 1;
    // Points into a vector owned by decodePng(), whose frame outlives the jump, so the vector is
    // still destroyed normally.
    unsigned char *row = nullptr;
};

void pngError(png_structp png, png_const_charp message) {
    auto *reading = static_cast<PngReading *>(png_get_error_ptr(png));
    // At most 199 bytes are copied into the zeroed array, so a longer message still ends in a
    // zero.
    std::strncpy(reading->message, message, sizeof reading->message - 1);
    png_longjmp(png, 1);
}

// Given to libpng so that its default handler does not print warnings to stderr.
void pngWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, png_size_t count) {
    auto *reading = static_cast<PngReading *>(png_get_io_ptr(png));
    // Comparing with what is left avoids the overflow that at + count could have. With 10 bytes
    // left, a request for 12 fails and copies nothing.
    if (count > reading->size - reading->at) {
        reading->endedEarly = true;
        // Does not return: it jumps out through pngError(). The text is empty because endedEarly
        // carries the reason to decodePng().
        png_error(png, "");
    }
    std::memcpy(out, reading->data + reading->at, count);
    reading->at += count;
}

bool readPngHeader(PngReading &r) {
    // Each step sets the jump target anew, since the one set by an earlier step points into a
    // function that has returned.
    if (setjmp(png_jmpbuf(r.png)) != 0)
        return false;
    png_set_read_fn(r.png, &r, pngRead);
    png_read_info(r.png, r.info);
    r.width = png_get_image_width(r.png, r.info);
    r.height = png_get_image_height(r.png, r.info);
    return true;
}

bool startPngRows(PngReading &r, png_size_t &rowBytes) {
    if (setjmp(png_jmpbuf(r.png)) != 0)
        return false;
    // Must come before png_read_update_info(), which settles the row size. It gives 7 passes for
    // an interlaced picture and 1 for any other.
    r.passes = png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    rowBytes = png_get_rowbytes(r.png, r.info);
    return true;
}

bool readPngRows(PngReading &r) {
    if (setjmp(png_jmpbuf(r.png)) != 0)
        return false;
    // Each pass goes over the full height, and the passes may share one row because the pixels are
    // not kept.
    for (int pass = 0; pass < r.passes; ++pass)
        for (png_uint_32 y = 0; y < r.height; ++y)
            png_read_row(r.png, r.row, nullptr);
    // Reads on to the end of the file's chunks, so that damage or a cut after the last row is
    // found too.
    png_read_end(r.png, nullptr);
    return true;
}

Decoded decodePng(const QByteArray &bytes) {
    Decoded found;
    PngReading r;
    r.data = reinterpret_cast<const unsigned char *>(bytes.constData());
    r.size = std::size_t(bytes.size());
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, pngError, pngWarning);
    if (r.png == nullptr || (r.info = png_create_info_struct(r.png)) == nullptr) {
        png_destroy_read_struct(&r.png, nullptr, nullptr);
        found.error = Messages::tr("out of memory").toStdString();
        return found;
    }
    // The size test keeps png_sig_cmp() within the data. The comparison consumes nothing: at stays
    // 0, and libpng reads the signature again with the header.
    if (r.size < 8 || png_sig_cmp(r.data, 0, 8) != 0) {
        found.error = Messages::tr("this is not a PNG picture").toStdString();
    } else if (!readPngHeader(r)) {
        found.error = r.message;
    } else {
        found.width = r.width;
        found.height = r.height;
        png_size_t rowBytes = 0;
        if (PictureLimits::fits(found.width, found.height)) {
            if (!startPngRows(r, rowBytes)) {
                found.error = r.message;
            } else {
                std::vector<unsigned char> row(rowBytes);
                r.row = row.data();
                if (!readPngRows(r))
                    found.error = r.message;
            }
        }
    }
    png_destroy_read_struct(&r.png, &r.info, nullptr);
    // Comes last to replace the empty message that pngRead() left in error.
    if (r.endedEarly)
        found.error = Messages::tr("the file ends early").toStdString();
    return found;
}

// The warning of a picture of a question asked, empty when the quiz shows it whole.
std::string examine(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Messages::tr("the quiz cannot read the picture: %1")
            .arg(file.errorString())
            .toStdString();
    // Tested before readAll(), so that an oversized file is never loaded. The shift by 20 turns
    // bytes into MB of 1048576 bytes.
    if (file.size() > PictureLimits::kMaxBytes)
        return Messages::tr("the file is larger than %1 MB: the quiz will not show the picture")
            .arg(PictureLimits::kMaxBytes >> 20)
            .toStdString();
    const QByteArray bytes = file.readAll();
    const Decoded found =
        path.endsWith(QLatin1String(".png")) ? decodePng(bytes) : decodeJpeg(bytes);
    // The failures come before the size test, since a decoder that failed early leaves width and
    // height at 0.
    if (found.outOfMemory)
        return Messages::tr("the picture needs more than %1 MB to decode (a large progressive "
                            "JPEG): the quiz will not show it")
            .arg(JpegDecoder::kMaxMemory >> 20)
            .toStdString();
    if (!found.error.empty())
        return Messages::tr("the quiz cannot read the picture: %1")
            .arg(QString::fromStdString(found.error))
            .toStdString();
    if (!PictureLimits::fits(found.width, found.height))
        return Messages::tr("the picture is %1 x %2 pixels, more than the %3 million that the "
                            "quiz shows: the quiz will not show it")
            .arg(found.width)
            .arg(found.height)
            .arg(PictureLimits::kMaxPixelsMillions)
            .toStdString();
    if (!found.damage.empty())
        return Messages::tr("the picture is damaged or cut short (%1): the quiz shows only part "
                            "of it")
            .arg(QString::fromStdString(found.damage))
            .toStdString();
    return {};
}

} // namespace

int PictureFilesCheck::run(const std::string &questionFile, std::int32_t asked, std::ostream &out) {
    // A negative count skips the folder, but 0 does not: each numbered picture is then reported as
    // naming a question not asked.
    if (asked < 0)
        return 0;
    const QString name = QString::fromStdString(fileNameOf(questionFile));
    // "1.dat" gives "1"; for a name without a dot the index is -1, and left() returns the whole
    // name.
    const QString stem = name.left(name.lastIndexOf(u'.'));
    const QString folder = QString::fromStdString(folderOf(questionFile));
    // The stem is escaped so that its own dots or brackets match literally. For "1", the name
    // "1-3.jpg" matches and captures "3", while "11-3.jpg" does not match.
    const QRegularExpression picture(
        QStringLiteral("^%1-(\\d+)\\.(jpg|png)$").arg(QRegularExpression::escape(stem)));
    int warnings = 0;
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QRegularExpressionMatch match = picture.match(file);
        if (!match.hasMatch())
            continue;
        // In the current folder the path stays a bare file name, so warnings do not begin with
        // "./".
        const QString path = folder == QStringLiteral(".") ? file : folder + u'/' + file;
        bool ok = false;
        const qint64 number = match.captured(1).toLongLong(&ok);
        std::string warning;
        // A number too large for 64 bits leaves ok false and is reported below by its digits as
        // captured, not by the converted value.
        if (ok && number >= 1 && number <= asked) {
            warning = examine(path);
            // The description is looked for only when the picture itself has no fault, so each
            // file gets one warning at most.
            if (warning.empty() && PictureDescription::read(path).isEmpty())
                warning = Messages::tr("the picture has no description, so a screen reader "
                                       "says only that there is a picture: describe it in "
                                       "one paragraph in %1")
                              .arg(QFileInfo(PictureDescription::fileFor(file)).fileName())
                              .toStdString();
        } else
            warning = Messages::tr("the picture names question %1, but the quiz asks %2 "
                                   "questions of %3")
                          .arg(match.captured(1))
                          .arg(asked)
                          .arg(name)
                          .toStdString();
        if (warning.empty())
            continue;
        out << path.toStdString() << ": warning: " << warning << '\n';
        ++warnings;
    }
    return warnings;
}
