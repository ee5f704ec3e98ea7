// Decode time of the window's picture, ours in process against djpeg as whole
// processes on the same bytes.
//
//   jpeg_decode_bench [benchmark flags] TINY_JPEG
//
// djpeg's decode time is the time of a djpeg process on the picture less that of
// a djpeg process on TINY_JPEG (a picture of a few pixels), which cancels the cost
// of starting the process.
#include "picture/WindowPicture.h"
#include "platform/widgets/TJPEGImage.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

std::string tinyJpeg;
std::string pictureFile;

void decodeOurs(benchmark::State &state, int depth) {
    const std::string_view jpeg = windowPictureJpeg();
    const auto *bytes = reinterpret_cast<const unsigned char *>(jpeg.data());
    for (auto _ : state) {
        TJPEGImage image;
        image.loadFromBytes(bytes, jpeg.size());
        benchmark::DoNotOptimize(image.bitmap(depth).constBits());
    }
}

void runDjpeg(benchmark::State &state, const std::string &file, bool indexed) {
    std::vector<std::string> args = {"djpeg", "-dct", "int", "-outfile", "/dev/null"};
    if (indexed)
        args.insert(args.end(), {"-colors", "236", "-dither", "fs"});
    args.push_back(file);
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start djpeg");
            return;
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("djpeg failed");
            return;
        }
    }
}

void BM_OursTrueColour(benchmark::State &state) { decodeOurs(state, 24); }
void BM_OursIndexed(benchmark::State &state) { decodeOurs(state, 8); }
void BM_DjpegTrueColour(benchmark::State &state) { runDjpeg(state, pictureFile, false); }
void BM_DjpegTinyTrueColour(benchmark::State &state) { runDjpeg(state, tinyJpeg, false); }
void BM_DjpegIndexed(benchmark::State &state) { runDjpeg(state, pictureFile, true); }
void BM_DjpegTinyIndexed(benchmark::State &state) { runDjpeg(state, tinyJpeg, true); }

} // namespace

BENCHMARK(BM_OursTrueColour);
BENCHMARK(BM_OursIndexed);
BENCHMARK(BM_DjpegTrueColour)->UseRealTime();
BENCHMARK(BM_DjpegTinyTrueColour)->UseRealTime();
BENCHMARK(BM_DjpegIndexed)->UseRealTime();
BENCHMARK(BM_DjpegTinyIndexed)->UseRealTime();

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [benchmark flags] TINY_JPEG\n", argv[0]);
        return 2;
    }
    tinyJpeg = argv[1];
    // djpeg reads the very bytes that are built into the program.
    const std::filesystem::path picture =
        std::filesystem::temp_directory_path() /
        ("jpeg_decode_bench_" + std::to_string(getpid()) + ".jpg");
    {
        const std::string_view jpeg = windowPictureJpeg();
        std::ofstream out(picture, std::ios::binary);
        out.write(jpeg.data(), static_cast<std::streamsize>(jpeg.size()));
    }
    pictureFile = picture.string();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(picture);
    return 0;
}
