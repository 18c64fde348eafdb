// lanternfall-soundgen: renders the game's music and sound effects.
//
//   lanternfall-soundgen OUTDIR [NAME...]   writes OUTDIR/NAME.wav (every sound without names)
//   lanternfall-soundgen --names            the names it can make, one a line
//   lanternfall-soundgen --measure FILE...  length, loudness, peak and loop seam of WAV files
//                                           (the seam means something for the loops only)
//
// scripts/make-sounds runs it and encodes the files as OGG Vorbis into content/Sounds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Loudness.h"
#include "Signal.h"

using namespace SoundGen;

namespace {

// How far the loop's last sample jumps to its first, against the piece's typical step from
// one sample to the next: about 1 for a seamless loop, far above for a click.
double SeamRatio(const Signal& s) {
    double sum = 0, worst = 0;
    for (int c = 0; c < s.Channels(); ++c) {
        for (std::size_t i = 1; i < s.Frames(); ++i) {
            const double step = s.Sample(c, i) - s.Sample(c, i - 1);
            sum += step * step;
        }
        worst = std::max(
            worst, std::abs(static_cast<double>(s.Sample(c, 0)) - s.Sample(c, s.Frames() - 1)));
    }
    const double typical = std::sqrt(sum / (s.Channels() * std::max<std::size_t>(1, s.Frames())));
    return typical > 0 ? worst / typical : 0;
}

int Measure(const std::vector<std::string>& files) {
    std::printf("%-22s %8s %9s %9s %8s %6s %4s\n", "file", "seconds", "LUFS", "max-M", "peak",
                "seam", "ch");
    for (const std::string& file : files) {
        const Signal s = Signal::LoadWav(file);
        std::printf("%-22s %8.2f %9.1f %9.1f %8.1f %6.2f %4d\n",
                    std::filesystem::path(file).stem().string().c_str(), s.Seconds(),
                    Loudness::Integrated(s), Loudness::MaxMomentary(s), Loudness::PeakDb(s),
                    SeamRatio(s), s.Channels());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 1 && args[0] == "--names") {
            for (const CatalogueEntry& e : Catalogue::Entries())
                std::printf("%s\n", e.name.c_str());
            return 0;
        }
        if (!args.empty() && args[0] == "--measure")
            return Measure(std::vector<std::string>(args.begin() + 1, args.end()));
        if (args.empty() || args[0].starts_with("-")) {
            std::fprintf(stderr, "usage: %s OUTDIR [NAME...] | --names | --measure FILE...\n",
                         argv[0]);
            return 2;
        }
        const std::filesystem::path out = args[0];
        const std::vector<std::string> wanted(args.begin() + 1, args.end());
        std::vector<CatalogueEntry> entries = Catalogue::Entries();
        for (const std::string& name : wanted) {
            if (std::none_of(entries.begin(), entries.end(),
                             [&](const CatalogueEntry& e) { return e.name == name; })) {
                std::fprintf(stderr, "lanternfall-soundgen: no sound \"%s\" (see --names)\n",
                             name.c_str());
                return 2;
            }
        }
        for (const CatalogueEntry& entry : entries) {
            if (!wanted.empty() &&
                std::find(wanted.begin(), wanted.end(), entry.name) == wanted.end())
                continue;
            Catalogue::Master(entry).SaveWav(out / (entry.name + ".wav"));
            std::printf("%s\n", entry.name.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lanternfall-soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
