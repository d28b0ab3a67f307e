// layoutgen: writes the layout files of the three screen classes from the sources.
//
//   layoutgen --in assets/layouts --out build/assets [--depfile FILE --target OUTPUT]
//
// With --depfile it also writes a Makefile-style dependency file saying that OUTPUT
// (the build's stamp) depends on every source and source folder. Fails (exit 1)
// when any source cannot be resolved, so a broken source breaks the build.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "LayoutGen.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: layoutgen --in SOURCE_DIR --out ASSET_DIR [--depfile FILE --target OUTPUT]\n");
    return 2;
}

bool writeDepfile(const std::string& file, const std::string& target,
                  const std::vector<std::string>& inputs) {
    std::ofstream out(file, std::ios::trunc);
    out << target << ":";
    for (const std::string& input : inputs) out << " \\\n  " << input;
    out << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::string in, out, depfile, target;
    for (int i = 1; i < argc; i += 2) {
        std::string flag = argv[i];
        if (i + 1 >= argc) return usage();
        std::string value = argv[i + 1];
        if (flag == "--in")
            in = value;
        else if (flag == "--out")
            out = value;
        else if (flag == "--depfile")
            depfile = value;
        else if (flag == "--target")
            target = value;
        else
            return usage();
    }
    if (in.empty() || out.empty() || depfile.empty() != target.empty()) return usage();

    std::vector<std::string> inputs;
    std::vector<std::string> problems = sky::layoutgen::generateAll(in, out, &inputs);
    for (const std::string& p : problems) std::fprintf(stderr, "layoutgen: %s\n", p.c_str());
    if (!depfile.empty() && !writeDepfile(depfile, target, inputs)) {
        std::fprintf(stderr, "layoutgen: cannot write %s\n", depfile.c_str());
        return 1;
    }
    return problems.empty() ? 0 : 1;
}
