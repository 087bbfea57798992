// Writes the synthetic library's headers into a folder, for the end-to-end benchmark.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SyntheticLibrary.h"
#include "platform/FileUtil.h"

// Missing class and member counts default to 2000 and 20, and the classes-per-header count keeps
// the library's default. atoi gives 0 for text that is not a number, and a class count of 0
// produces no headers.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_synthetic DIR [CLASSES] [MEMBERS_PER_CLASS]\n");
        return 1;
    }
    std::string dir = argv[1];
    int classes = argc > 2 ? std::atoi(argv[2]) : 2000;
    int members = argc > 3 ? std::atoi(argv[3]) : 20;
    // The comma expression prints the message and then returns 1 from main.
    if (!tolvane::CreateFolders(dir))
        return std::fprintf(stderr, "cannot create %s\n", dir.c_str()), 1;
    for (const auto& h : tolvane::bench::MakeSyntheticLibrary(classes, members))
        if (!tolvane::WriteFileBytes(tolvane::JoinPath(dir, h.name), h.text))
            return std::fprintf(stderr, "cannot write %s\n", h.name.c_str()), 1;
    return 0;
}
