#pragma once
// The documentation build: every page, chart and index of the open project's classes,
// written below the output root of one language. The build runs on the caller's thread;
// front ends run it on a worker and cancel it through the token, which is checked between
// pages, so a cancelled build never leaves a half-written file.
#include <string>
#include <vector>

#include "model/WorkSpaceObj.h"
#include "platform/Progress.h"

namespace tolvane {

struct BuildOptions {
    int language = LANGUAGE_ENG; // also decides the output root
    bool rewriteAll = false;     // empty the output root first
    int threads = 0;             // class pages written by this many threads; 0 = one per core
};

struct BuildReport {
    std::string root;      // the output root, ending in "/"
    std::string indexPath; // root + "Index.htm"
    int classes = 0;       // classes that got their pages
    int pages = 0;         // pages written
    int images = 0;        // chart images written
    bool cancelled = false;
    std::vector<std::string> problems; // one line per file that could not be written
};

// The output root of a language below the project folder: "Output_Eng/Htmls/" and so on;
// any language code other than the three gets "Output_Chs/Htmls/".
std::string OutputRootFor(const std::string& projectDir, int language);

// Rewrite-all (when asked), then the language's driver.
BuildReport BuildDocumentation(CWorkSpaceObj& ws, const std::string& projectDir,
                               const BuildOptions& options, StatusSink& status,
                               Progress& progress, const CancelToken& cancel);

// The three drivers, each writing below `root` (ending in "/").
BuildReport BuildDocumentationEng(CWorkSpaceObj& ws, const std::string& root, StatusSink& status,
                                  Progress& progress, const CancelToken& cancel, int threads = 0);
BuildReport BuildDocumentationChs(CWorkSpaceObj& ws, const std::string& root, StatusSink& status,
                                  Progress& progress, const CancelToken& cancel, int threads = 0);
BuildReport BuildDocumentationGb5(CWorkSpaceObj& ws, const std::string& root, StatusSink& status,
                                  Progress& progress, const CancelToken& cancel, int threads = 0);

// Makes root + class + "/" with "Member Vars/" and "Member Functions/" when the class
// folder does not exist yet.
void CreateClassFolders(const CFileObj& cls, const std::string& root);

} // namespace tolvane
