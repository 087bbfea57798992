#pragma once
// The documentation build: every page, chart and index of the open project's classes,
// written below the output root of one language. The build runs on the caller's thread;
// front ends run it on a worker and cancel it through the token, which is checked between
// pages, so a cancelled build never leaves a half-written file. Pages whose bytes are
// already on disk are left untouched (see WritePageFile); the tree after any build is the
// one a build into an empty folder gives, whatever the number of threads.
#include <functional>
#include <string>
#include <vector>

#include "model/WorkSpaceObj.h"
#include "platform/Progress.h"
#include "scanner/ScannerChoice.h"

namespace tolvane {

struct BuildOptions {
    int language = LANGUAGE_ENG; // also decides the output root
    bool rewriteAll = false;     // empty the output root first
    int threads = 0;             // class pages written by this many threads; 0 = one per core
    // Told once, with a text to show, when the build must wait for another build of the same
    // output tree (the text also goes to the status sink).
    std::function<void(const std::string&)> onWaiting;
    // Another header scanner for this build only: the pages are made from its records, and the
    // workspace gets its own records back afterwards. `scanner` (CScannerChoice::Identity)
    // is part of what decides whether a page is current.
    HeaderScanFunction scan;
    std::string scanner;
};

struct BuildReport {
    std::string root;      // the output root, ending in "/"
    std::string indexPath; // root + "Index.htm"
    int classes = 0;       // classes that got their pages
    int pages = 0;         // pages written (new, or their bytes changed)
    int unchanged = 0;     // pages whose file already held exactly their bytes
    int images = 0;        // chart image files saved
    int kept = 0;          // classes whose pages were not built again (nothing they show changed)
    bool cancelled = false;
    std::vector<std::string> problems; // one line per file or folder that could not be written
    std::vector<std::string> notes;    // what the user should know although nothing failed
};

// The output root of a language below the project folder: "Output_Eng/Htmls/" and so on;
// any language code other than the three gets "Output_Chs/Htmls/".
std::string OutputRootFor(const std::string& projectDir, int language);

// Under the output tree's lock (see CBuildLock): rewrite-all (when asked), then the
// language's driver. Nothing is written when the project's "Header Files" folder exists but
// cannot be listed; the report names it.
BuildReport BuildDocumentation(CWorkSpaceObj& ws, const std::string& projectDir,
                               const BuildOptions& options, StatusSink& status, Progress& progress,
                               const CancelToken& cancel);

// The three drivers, each writing below `root` (ending in "/").
BuildReport BuildDocumentationEng(CWorkSpaceObj& ws, const std::string& root, StatusSink& status,
                                  Progress& progress, const CancelToken& cancel, int threads = 0);
BuildReport BuildDocumentationChs(CWorkSpaceObj& ws, const std::string& root, StatusSink& status,
                                  Progress& progress, const CancelToken& cancel, int threads = 0);
BuildReport BuildDocumentationGb5(CWorkSpaceObj& ws, const std::string& root, StatusSink& status,
                                  Progress& progress, const CancelToken& cancel, int threads = 0);

// Makes root + class folder + "/" with "Member Vars/" and "Member Functions/": each one that
// is missing, also inside a class folder left from an earlier build. A link in the place of
// one of them is replaced by a real folder. Safe when another thread makes them at the same
// time. False when one of them could not be made (named in `problems`).
bool CreateClassFolders(const CFileObj& cls, const std::string& root,
                        std::vector<std::string>* problems = nullptr);

} // namespace tolvane
