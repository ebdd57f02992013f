// The main of the benchmarks of windows: a headless QApplication around the benchmark run.
#include "BenchHost.h"
#include "platform/forms/ProgramStyle.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace orvane::bench {

namespace {
std::vector<std::function<void()>>& cleanups()
{
    static std::vector<std::function<void()>> all;
    return all;
}
} // namespace

bool atEnd(std::function<void()> cleanup)
{
    cleanups().push_back(std::move(cleanup));
    return true;
}

} // namespace orvane::bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's own style, so that the windows are built as the program builds them.
    orvane::installProgramStyle();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& cleanup : orvane::bench::cleanups())
        cleanup();
    return 0;
}
