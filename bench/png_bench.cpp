// PNG decode and encode beside libpng and libspng on five generated pictures, in one run, with
// the output sizes and the heap peak of decoding; two tables of ratios close the output.
//   build/bench/png_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// Decoding: every library reads the same file (written by libpng at zlib level 6 with its
// default filters) from memory into a fresh picture; the peers keep the file's own layout.
// Encoding: both encoders write the same pixels at the same zlib level (our CompressionLevel 3
// is level 9, 2 is level 1), with all five filters chosen per row or with None only. Beside
// our default output stands its size with the opt-in filtered deflate strategy.
// Times are CPU time of the running thread: the machines are shared, and wall time counts the
// waits for a core as well. A benchmark left out by --benchmark_filter shows 0.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/png_bench_memory.h"
#include "bench/png_bench_peers.h"
#include "bench/png_bench_pictures.h"
#include "png/Bitmap.h"
#include "png/GLDPNG.h"
#include "png/Stream.h"

namespace {

using namespace pngbench;
using tintwave::png::TCustomMemoryStream;
using tintwave::png::TDeflateStrategy;
using tintwave::png::TGLDPNG;
using tintwave::png::TMemoryStream;

struct EncodeMode {
    std::string Name;
    int CompressionLevel;  // ours
    int FilterType;        // ours
    int ZlibLevel;         // libpng
    PeerFilters Filters;   // libpng
};

const EncodeMode kModes[] = {
    {"L3 adaptive", 3, 0, 9, PeerFilters::Adaptive},
    {"L2 none", 2, 1, 1, PeerFilters::None},
};

struct Case {
    std::string Key;
    Picture Pic;
    Bytes Png;                             // what the decoders read
    std::unique_ptr<TGLDPNG> Loaded;       // what our encoder writes
    std::int64_t Output[3] = {};           // decoded bytes: ours (bitmap and mask), libpng, libspng
    std::int64_t Peak[3] = {};             // heap peak while decoding, same order
    std::size_t OursSize[2] = {};          // encoded bytes per mode
    std::size_t OursFilteredSize[2] = {};  // the same with the filtered deflate strategy
    std::size_t PeerSize[2] = {};
    std::size_t PeerSameStrategySize[2] = {};
};

std::int64_t DecodeWithOurs(const Bytes& png) {
    TCustomMemoryStream input(png.data(), static_cast<std::int64_t>(png.size()));
    TGLDPNG graphic;
    graphic.LoadFromStream(input);
    const auto bytes = [](const tintwave::png::TBitmap& b) { return b.RowBytes() * b.Height(); };
    return bytes(graphic.Picture()) + (graphic.HasAlpha ? bytes(graphic.AlphaBitmap) : 0);
}

void EncodeWithOurs(TGLDPNG& graphic, const EncodeMode& mode, TMemoryStream& output,
                    TDeflateStrategy strategy = TDeflateStrategy::dsDefault) {
    graphic.CompressionLevel = mode.CompressionLevel;
    graphic.FilterType = mode.FilterType;
    graphic.DeflateStrategy = strategy;
    graphic.SaveToStream(output);
}

std::int64_t Decode(int decoder, const Bytes& png) {
    switch (decoder) {
        case 0:
            return DecodeWithOurs(png);
        case 1:
            return static_cast<std::int64_t>(DecodeWithLibpng(png));
        default:
            return static_cast<std::int64_t>(DecodeWithLibspng(png));
    }
}

const char* const kDecoders[] = {"ours", "libpng", "libspng"};

// Builds the case and checks that every side works on the same pixels.
bool Prepare(Case& c) {
    c.Png = EncodeWithLibpng(
        c.Pic.Source, 6, c.Pic.Source.ColourType == 3 ? PeerFilters::None : PeerFilters::Adaptive);
    c.Loaded = std::make_unique<TGLDPNG>();
    TCustomMemoryStream input(c.Png.data(), static_cast<std::int64_t>(c.Png.size()));
    c.Loaded->LoadFromStream(input);
    for (int d = 0; d < 3; ++d) {
        Decode(d, c.Png);  // warm: the first run pays for page faults the next ones do not
        const HeapPeak peak;
        c.Output[d] = Decode(d, c.Png);
        c.Peak[d] = peak.Bytes();
    }
    for (int m = 0; m < 2; ++m) {
        TMemoryStream output;
        EncodeWithOurs(*c.Loaded, kModes[m], output);
        const Bytes& ours = output.Bytes();
        const Bytes peer = EncodeWithLibpng(c.Pic.Encoded, kModes[m].ZlibLevel, kModes[m].Filters);
        if (PixelsFromLibspng(ours) != c.Pic.Encoded.Rows ||
            PixelsFromLibspng(peer) != c.Pic.Encoded.Rows) {
            std::fprintf(stderr, "%s, %s: the encoders did not write the same picture\n",
                         c.Pic.Name.c_str(), kModes[m].Name.c_str());
            return false;
        }
        c.OursSize[m] = ours.size();
        TMemoryStream filtered;
        EncodeWithOurs(*c.Loaded, kModes[m], filtered, TDeflateStrategy::dsFiltered);
        if (PixelsFromLibspng(filtered.Bytes()) != c.Pic.Encoded.Rows) {
            std::fprintf(stderr, "%s, %s: the filtered strategy changed the picture\n",
                         c.Pic.Name.c_str(), kModes[m].Name.c_str());
            return false;
        }
        c.OursFilteredSize[m] = filtered.Bytes().size();
        c.PeerSize[m] = peer.size();
        c.PeerSameStrategySize[m] = EncodeWithLibpng(c.Pic.Encoded, kModes[m].ZlibLevel,
                                                     kModes[m].Filters, PeerStrategy::ZlibDefault)
                                        .size();
    }
    return true;
}

void Register(Case& c) {
    for (int d = 0; d < 3; ++d) {
        benchmark::RegisterBenchmark(("decode/" + c.Key + "/" + kDecoders[d]).c_str(),
                                     [&c, d](benchmark::State& state) {
                                         for (auto _ : state)
                                             benchmark::DoNotOptimize(Decode(d, c.Png));
                                     })
            ->Unit(benchmark::kMillisecond);
    }
    for (const EncodeMode& mode : kModes) {
        benchmark::RegisterBenchmark(("encode " + mode.Name + "/" + c.Key + "/ours").c_str(),
                                     [&c, &mode](benchmark::State& state) {
                                         for (auto _ : state) {
                                             TMemoryStream output;
                                             EncodeWithOurs(*c.Loaded, mode, output);
                                             benchmark::DoNotOptimize(output.Bytes().data());
                                         }
                                     })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("encode " + mode.Name + "/" + c.Key + "/libpng").c_str(),
                                     [&c, &mode](benchmark::State& state) {
                                         for (auto _ : state) {
                                             benchmark::DoNotOptimize(EncodeWithLibpng(
                                                 c.Pic.Encoded, mode.ZlibLevel, mode.Filters));
                                         }
                                     })
            ->Unit(benchmark::kMillisecond);
    }
}

// Keeps each benchmark's time in milliseconds: the median when repeated.
class TimeReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                fMs[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
    }
    double Ms(const std::string& name) const {
        const auto it = fMs.find(name);
        return it == fMs.end() ? 0 : it->second;
    }

  private:
    std::map<std::string, double> fMs;
};

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

void PrintTables(const std::vector<Case>& cases, const TimeReporter& times) {
    std::printf(
        "\nDecoding (ms; ratio < 1 means ours is faster; heap peak above the decoded picture, "
        "KiB)\n");
    std::printf("%-26s %8s %8s %8s %11s %12s %10s %10s %10s %13s\n", "picture", "ours", "libpng",
                "libspng", "ours/libpng", "ours/libspng", "peak ours", "libpng", "libspng",
                "ours peak/pic");
    for (const Case& c : cases) {
        double ms[3];
        for (int d = 0; d < 3; ++d) ms[d] = times.Ms("decode/" + c.Key + "/" + kDecoders[d]);
        std::printf("%-26s %8.2f %8.2f %8.2f %11.3f %12.3f", c.Pic.Name.c_str(), ms[0], ms[1],
                    ms[2], Ratio(ms[0], ms[1]), Ratio(ms[0], ms[2]));
        if (HeapCounting()) {
            std::printf(" %10lld %10lld %10lld %13.4f\n",
                        static_cast<long long>((c.Peak[0] - c.Output[0]) / 1024),
                        static_cast<long long>((c.Peak[1] - c.Output[1]) / 1024),
                        static_cast<long long>((c.Peak[2] - c.Output[2]) / 1024),
                        Ratio(static_cast<double>(c.Peak[0]), static_cast<double>(c.Output[0])));
        } else {
            std::printf("  (heap not counted under the sanitizers)\n");
        }
    }

    std::printf(
        "\nEncoding (ms and bytes; ratio = ours / libpng; \"same strategy\": libpng told to use "
        "zlib's\n"
        "default strategy like ours instead of its own choice for filtered rows; \"filtered\": "
        "ours\nwith the filtered strategy, ratio = filtered / ours)\n");
    std::printf("%-26s %-12s %8s %8s %7s %10s %10s %7s %14s %7s %10s %7s\n", "picture", "mode",
                "ours", "libpng", "time", "ours B", "libpng B", "size", "same strategy", "size",
                "filtered", "size");
    for (const Case& c : cases) {
        for (int m = 0; m < 2; ++m) {
            const std::string prefix = "encode " + kModes[m].Name + "/" + c.Key + "/";
            const double ours = times.Ms(prefix + "ours");
            const double peer = times.Ms(prefix + "libpng");
            const auto oursSize = static_cast<double>(c.OursSize[m]);
            std::printf(
                "%-26s %-12s %8.2f %8.2f %7.3f %10zu %10zu %7.4f %14zu %7.4f %10zu %7.4f\n",
                c.Pic.Name.c_str(), kModes[m].Name.c_str(), ours, peer, Ratio(ours, peer),
                c.OursSize[m], c.PeerSize[m], Ratio(oursSize, static_cast<double>(c.PeerSize[m])),
                c.PeerSameStrategySize[m],
                Ratio(oursSize, static_cast<double>(c.PeerSameStrategySize[m])),
                c.OursFilteredSize[m], Ratio(static_cast<double>(c.OursFilteredSize[m]), oursSize));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::vector<Case> cases(5);
    cases[0].Key = "photo", cases[0].Pic = PhotoPicture();
    cases[1].Key = "screenshot", cases[1].Pic = ScreenshotPicture();
    cases[2].Key = "palette", cases[2].Pic = PalettePicture();
    cases[3].Key = "grey16", cases[3].Pic = Grey16Picture();
    cases[4].Key = "rgba", cases[4].Pic = RgbaPicture();
    for (Case& c : cases) {
        if (!Prepare(c)) return 1;
        Register(c);
    }

    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintTables(cases, reporter);
    return 0;
}
