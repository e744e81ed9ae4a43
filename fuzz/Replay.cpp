// Runs fuzz targets over their seeds and regression inputs, in the ordinary build, so that every test
// run (and CI) replays them; under the sanitizers (the asan preset) a finding fails loudly.
//
//   fuzz_replay TARGET          every seed and regression input of the target; exit 1 when one is missing
//   fuzz_replay --seeds TARGET  lists the seed files, one a line (scripts/fuzz starts from them)
//   fuzz_replay --list          lists the targets
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

const fuzz::FuzzTarget* find(const std::string& name) {
    for (const auto& t : fuzz::FuzzTarget::all())
        if (t.name == name) return &t;
    return nullptr;
}

void addFiles(const fs::path& p, std::vector<fs::path>& out) {
    if (fs::is_regular_file(p)) {
        out.push_back(p);
    } else if (fs::is_directory(p)) {
        for (const auto& e : fs::recursive_directory_iterator(p))
            if (e.is_regular_file()) out.push_back(e.path());
    }
}

// The seed files and regression inputs of a target, sorted; false when a seed path does not exist.
bool inputsOf(const fuzz::FuzzTarget& t, std::vector<fs::path>& out) {
    const fs::path root = ASHVALE_SOURCE_DIR;
    bool ok = true;
    for (const auto& seed : t.seeds) {
        if (!fs::exists(root / seed)) {
            std::fprintf(stderr, "fuzz %s: no seed %s\n", t.name.c_str(), (root / seed).c_str());
            ok = false;
        }
        addFiles(root / seed, out);
    }
    addFiles(root / "fuzz/corpus" / t.name, out);
    std::sort(out.begin(), out.end());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (const auto& t : fuzz::FuzzTarget::all()) std::printf("%s\n", t.name.c_str());
        return 0;
    }
    const bool seedsOnly = args.size() == 2 && args[0] == "--seeds";
    if (args.size() != 1 && !seedsOnly) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET | --seeds TARGET | --list\n");
        return 2;
    }
    const fuzz::FuzzTarget* target = find(args.back());
    if (!target) {
        std::fprintf(stderr, "fuzz_replay: no target %s\n", args.back().c_str());
        return 2;
    }
    std::vector<fs::path> inputs;
    const bool complete = inputsOf(*target, inputs);
    if (seedsOnly) {
        for (const auto& p : inputs) std::printf("%s\n", p.c_str());
        return complete ? 0 : 1;
    }
    if (target->setUp) target->setUp();
    for (const auto& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        target->run(bytes);
    }
    std::printf("fuzz %s: %zu inputs replayed\n", target->name.c_str(), inputs.size());
    return complete && !inputs.empty() ? 0 : 1;
}
