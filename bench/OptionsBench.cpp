// The press of the main button that shows a question with N options, the
// reading, the option list, its layout and the window's first paint included.
#include "window/Unit1.h"

#include "platform/widgets/TRadioGroup.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A first question of two options, then one of n options.
void writeQuestionFile(long n) {
    std::ofstream file("1.dat", std::ios::binary);
    file << "2\r\nfirst\r\na\r\nb\r\notvet\r\n1\r\nsecond\r\n";
    for (long i = 0; i < n; ++i)
        file << "option " << i << "\r\n";
    file << "otvet\r\n1\r\n";
}

void BM_ShowQuestion(benchmark::State &state) {
    const long n = state.range(0);
    writeQuestionFile(n);
    TForm1 form;
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        form.N4Click();
        QApplication::processEvents();
        state.ResumeTiming();
        form.BitBtn1Click();
        QCoreApplication::sendPostedEvents();
        form.repaint();
    }
    if (form.RadioGroup1->count() != n)
        state.SkipWithError("the question did not show all its options");
    std::remove("1.dat");
}
BENCHMARK(BM_ShowQuestion)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
