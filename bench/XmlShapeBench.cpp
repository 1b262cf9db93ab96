// The two XML readers on documents of extreme shape: deep nesting and one element with many
// attributes. Within the readers' bounds the time grows with the size; beyond them the
// document is refused after reading up to the bound. The label tells which.
#include "framework/formats/XMLParser.h"
#include "game/toolkit/XmlUtils.h"
#include "tests/support/XmlShapes.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The text as a file of its own, removed when the benchmark ends.
class BenchFile
{
public:
    explicit BenchFile(const std::string& text)
        : mPath((std::filesystem::temp_directory_path() /
                 ("dulcetta3-xmlbench-" + std::to_string(getpid()) + ".xml"))
                    .string())
    {
        std::ofstream(mPath, std::ios::binary) << text;
    }
    ~BenchFile() { std::filesystem::remove(mPath); }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

void RunParser(benchmark::State& state, const std::string& text)
{
    const BenchFile file(text);
    bool failed = false;
    for (auto _ : state) {
        Kite::XMLParser parser;
        parser.OpenFile(file.Path());
        Kite::XMLNode node;
        while (parser.NextElement(&node))
            benchmark::DoNotOptimize(node.mSection.size());
        failed = parser.HasFailed();
    }
    state.SetLabel(failed ? "refused" : "read");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void RunLoader(benchmark::State& state, const std::string& text)
{
    const BenchFile file(text);
    bool read = false;
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        read = Kite::XmlLoadDocument(&document, file.Path());
        benchmark::DoNotOptimize(document.RootElement());
    }
    state.SetLabel(read ? "read" : "refused");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParserNesting(benchmark::State& state)
{
    RunParser(state, TestSupport::NestedXml(static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_ParserNesting)->Arg(256)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_LoaderNesting(benchmark::State& state)
{
    RunLoader(state, TestSupport::NestedXml(static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_LoaderNesting)->Arg(98)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_ParserAttributes(benchmark::State& state)
{
    RunParser(state, TestSupport::CrowdedXml(static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_ParserAttributes)->Arg(1000)->Arg(1024)->Arg(10000)->Arg(40000);

void BM_LoaderAttributes(benchmark::State& state)
{
    RunLoader(state, TestSupport::CrowdedXml(static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_LoaderAttributes)->Arg(1000)->Arg(1024)->Arg(10000)->Arg(40000);

} // namespace
