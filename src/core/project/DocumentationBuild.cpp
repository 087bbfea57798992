#include "project/DocumentationBuild.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <numeric>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

#include "diagram/ChartExport.h"
#include "diagram/ClassRelations.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/PageForms.h"
#include "import/GWExtFileSystem.h"
#include "platform/FileUtil.h"
#include "platform/PageFile.h"
#include "project/HierarchyChartRecord.h"
#include "project/OutputRecord.h"
#include "project/PageInputs.h"

namespace tolvane {

namespace {

// Status and progress may be reported from several class threads at once.
class CSerialReporter {
public:
    CSerialReporter(StatusSink& status, Progress& progress)
        : m_status(status), m_progress(progress) {}
    void Status(const std::string& text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_status.SetStatusText(text);
    }
    void Step() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_progress.SetPos(++m_nDone);
    }

private:
    std::mutex m_mutex;
    StatusSink& m_status;
    Progress& m_progress;
    int m_nDone = 0;
};

// How the three drivers differ.
struct DriverStyle {
    int language;
    bool englishStatus;    // the English driver shows its chart steps
    bool emptyImageFolder; // the Simplified driver leaves only this build's charts in "Image2/"
};

// What one class's work gave; gathered in list order after the threads, so the report
// reads the same whatever thread did what.
struct ClassOutcome {
    int written = 0;
    int unchanged = 0;
    bool classPage = false;
    bool chart = false;
    std::vector<std::string> problems;
    std::vector<OutputEntry> made; // the output record's lines for this class's files
};

// A group's pages, built in memory before any is written.
struct PlannedPage {
    CPageFile page;
    size_t owner; // the class whose page it is
};
struct PlannedPages {
    std::vector<PlannedPage> pages;
    std::vector<std::string> missing; // folders that could not be made; named once
    std::vector<std::string> madeNow; // class folders this build made: their pages are new
};

// Classes that share a folder or a chart file name form one group, worked through in list
// order by one thread: the later class replaces the earlier one's files exactly as in a
// one-thread build, and no two threads ever write the same path.
std::vector<std::vector<size_t>> GroupBySharedFiles(const CWorkSpaceObj& ws) {
    const size_t count = ws.m_lstClasses.size();
    std::vector<size_t> parent(count);
    std::iota(parent.begin(), parent.end(), size_t{0});
    auto find = [&](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    std::map<std::string, size_t> folders, images;
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = ws.m_lstClasses[i]->m_strClassName;
        for (auto [names, key] : {std::pair{&folders, ClassFolderName(name)},
                                  std::pair{&images, ClassImageName(name)}}) {
            auto [it, fresh] = names->emplace(key, i);
            if (!fresh) {
                size_t a = find(it->second), b = find(i);
                parent[std::max(a, b)] = std::min(a, b); // the group's first class is its root
            }
        }
    }
    std::vector<std::vector<size_t>> groups;
    std::vector<size_t> groupOf(count);
    for (size_t i = 0; i < count; ++i) {
        size_t root = find(i);
        if (root == i) {
            groupOf[i] = groups.size();
            groups.emplace_back();
        }
        groups[groupOf[root]].push_back(i);
    }
    return groups;
}

// Removes the files of "Image2/" that this build did not write.
void RemoveOtherImages(const std::string& images, const std::set<std::string>& keep) {
    for (const FolderEntry& e : ListFolder(images)) {
        if (keep.count(e.name))
            continue;
        const std::string path = images + e.name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            ::unlink(path.c_str());
    }
}

const char* ImageSuffix(int type) {
    return type == IMAGE_BMP ? ".bmp" : ".jpg";
}

// Everything a class's derivation chart is drawn from.
ContentHash ClassChartInput(const CWorkSpaceObj& ws, const CFileObj& cls, int type) {
    CContentHasher h;
    h.Text(ProgramIdentity());
    for (int n : {type, ws.m_bShadow, ws.m_nShadowSize, ws.m_clrBackground, ws.m_clrBaseClass,
                  ws.m_clrDerivedClass, ws.m_nLanguage, cls.m_nBoxWidth, cls.m_nBoxHeight,
                  cls.m_nChartWidth, cls.m_nChartHeight})
        h.Number(static_cast<uint64_t>(static_cast<int64_t>(n)));
    h.Number(cls.m_lstDerivation.size());
    for (const std::string& name : cls.m_lstDerivation)
        h.Text(name);
    return h.Value();
}

// Writes a page unless the output record shows the file already holds its bytes; adds the
// file's line for the next record when it is in place.
PageWrite WriteRecordedPage(const COutputRecord& record, const std::string& path,
                            const std::string& bytes, std::string* error, bool likelyNew,
                            std::vector<OutputEntry>& made, CFolderStamps* folders = nullptr) {
    OutputEntry entry;
    entry.path = path.substr(record.Root().size());
    entry.made = HashBytes(bytes);
    if (!likelyNew && record.Holds(entry.path, entry.made, &entry, folders)) {
        made.push_back(std::move(entry));
        return PageWrite::Unchanged;
    }
    PageWrite result = WritePageFile(path, bytes, error, likelyNew, &entry.stamp);
    if (result != PageWrite::Failed)
        made.push_back(std::move(entry));
    return result;
}

BuildReport RunDriver(CWorkSpaceObj& ws, const std::string& rootIn, const DriverStyle& style,
                      StatusSink& status, Progress& progress, const CancelToken& cancel,
                      int threads) {
    BuildReport report;
    report.root = EnsureTrailingSlash(rootIn);
    const std::string& root = report.root;
    report.indexPath = IndexPagePath(root);
    // The page texts of a language are prepared here, once, before any file is touched.
    const CPageForms* pForms = nullptr;
    try {
        pForms = &PageFormsFor(style.language);
    } catch (const std::exception& e) {
        report.problems.push_back(e.what());
        return report;
    }
    const CPageForms& forms = *pForms;
    CSerialReporter out(status, progress);

    if (!FolderExists(root) && !CreateFolders(root.substr(0, root.size() - 1))) {
        report.problems.push_back("cannot create the output folder " + root);
        return report;
    }
    const std::string images = root + "Image2/";
    std::string error;
    if (!MakeRealFolder(images, &error))
        report.problems.push_back(error);
    const int imageType = ws.m_nImageType;
    const bool writesImages = imageType == IMAGE_BMP || imageType == IMAGE_JPEG;
    if (!writesImages)
        report.notes.push_back("image type " + std::to_string(imageType) +
                               " is neither BMP (0) nor JPEG (1): no chart images are written");
    std::set<std::string> imagesWritten;
    const COutputRecord record(root);
    std::vector<OutputEntry> made;

    ClearDerivationLists(ws);
    BuildDerivationLists(ws, status);

    auto write = [&](const std::string& path, const std::string& bytes) {
        switch (WriteRecordedPage(record, path, bytes, &error, false, made)) {
        case PageWrite::Written:
            ++report.pages;
            break;
        case PageWrite::Unchanged:
            ++report.unchanged;
            break;
        case PageWrite::Failed:
            report.problems.push_back(error);
            break;
        }
    };
    if (cancel.IsCancelled())
        return report.cancelled = true, report;
    write(report.indexPath, forms.indexPage(ws));

    if (style.englishStatus)
        status.SetStatusText("Creating class Hierarchy...");
    // Drawing the hierarchy chart puts the class list into descendant order.
    if (!SaveHierarchyChartOnce(ws, root, images, imageType, &error))
        report.problems.push_back(error);
    else if (writesImages)
        imagesWritten.insert(std::string("A_Hierarchy_Chart") + ImageSuffix(imageType));
    if (style.englishStatus)
        status.SetStatusText("Creating chart html file...");
    if (cancel.IsCancelled())
        return report.cancelled = true, report;
    write(HierarchyChartPagePath(root), forms.chartPage(ws));

    // Class by class, in groups of classes that share files (see GroupBySharedFiles). Each
    // page is built in memory and written whole, so the files are those of list order.
    const CWorkSpaceObj& cws = ws;
    const size_t count = cws.m_lstClasses.size();
    for (const auto& cls : cws.m_lstClasses) {
        std::string note = RenamedClassNote(cls->m_strClassName);
        if (!note.empty())
            report.notes.push_back(note);
    }
    const std::vector<std::vector<size_t>> groups = GroupBySharedFiles(cws);
    std::vector<ClassOutcome> outcomes(count);
    progress.Begin("Writing documentation...", static_cast<int>(std::max<size_t>(count, 1)));

    const CPageInputs inputs(cws, style.language, root);

    // A group whose page inputs are those of the last build and whose files are all as that
    // build left them has nothing to build: its lines are carried into the next record.
    auto keepGroup = [&](const std::vector<size_t>& members, const ContentHash& input) {
        std::vector<OutputEntry> kept;
        CFolderStamps folders;
        if (!record.HoldsGroup(input, kept, &folders))
            return false;
        std::set<std::string_view> paths;
        for (const OutputEntry& e : kept)
            paths.insert(record.PathOf(e));
        // Of classes sharing a folder, the last one's class page is the one on disk.
        std::map<std::string, size_t> classPages;
        for (size_t i : members)
            if (HasClassFolder(cws.m_lstClasses[i]->m_strClassName))
                classPages[ClassPagePath(root, cws.m_lstClasses[i]->m_strClassName)] = i;
        for (const auto& [path, i] : classPages)
            if (!paths.count(std::string_view(path).substr(root.size())))
                return false;
        // The status names each kept class page, as it would name the page when writing it.
        for (const auto& [path, i] : classPages) {
            outcomes[i].classPage = true;
            out.Status(FileNameOf(path));
        }
        ClassOutcome& first = outcomes[members.front()];
        first.unchanged += static_cast<int>(kept.size());
        for (OutputEntry& e : kept)
            first.made.push_back(std::move(e));
        return true;
    };

    // A group's files are worked out first and each is written once, with the bytes of the
    // last class that has it: a file two classes share is not rewritten on every build.
    // `chartOwner` gets, by chart file name, the last class whose folder is in place.
    auto planPages = [&](const std::vector<size_t>& members, PlannedPages& plan,
                         std::map<std::string, size_t>& chartOwner) {
        auto& [planned, missing, madeNow] = plan;
        std::unordered_map<std::string, size_t> plannedAt;
        for (size_t i : members) {
            const CFileObj& cls = *cws.m_lstClasses[i];
            if (!HasClassFolder(cls.m_strClassName))
                continue;
            if (!PathExists(ClassFolderPath(root, cls.m_strClassName)))
                madeNow.push_back(ClassFolderPath(root, cls.m_strClassName));
            if (!CreateClassFolders(cls, root, &outcomes[i].problems)) {
                const std::string folder = ClassFolderPath(root, cls.m_strClassName);
                if (!FolderExists(folder)) {
                    missing.push_back(folder);
                    continue;
                }
                for (const char* sub : {MEMBER_VARS_FOLDER, MEMBER_FUNCTIONS_FOLDER})
                    if (!FolderExists(folder + sub))
                        missing.push_back(folder + sub + "/");
            }
            chartOwner[ClassImageName(cls.m_strClassName)] = i;
            for (CPageFile& page : forms.classPages(cws, cls, root)) {
                auto [it, fresh] = plannedAt.emplace(page.m_strPath, planned.size());
                if (fresh)
                    planned.push_back({std::move(page), i});
                else
                    planned[it->second] = {std::move(page), i};
            }
        }
    };

    auto writePages = [&](const std::vector<size_t>& members, const PlannedPages& plan,
                          const ContentHash& input) {
        const auto& [planned, missing, madeNow] = plan;
        std::string why;
        CFolderStamps folders; // the folders exist now
        std::vector<OutputEntry> pagesMade;
        bool complete = missing.empty();
        for (const PlannedPage& p : planned) {
            if (cancel.IsCancelled()) {
                complete = false;
                break;
            }
            const std::string& path = p.page.m_strPath;
            if (std::any_of(missing.begin(), missing.end(), [&](const std::string& m) {
                    return path.compare(0, m.size(), m) == 0;
                }))
                continue;
            ClassOutcome& outcome = outcomes[p.owner];
            const bool likelyNew =
                std::any_of(madeNow.begin(), madeNow.end(), [&](const std::string& m) {
                    return path.compare(0, m.size(), m) == 0;
                });
            switch (WriteRecordedPage(record, path, p.page.m_strBytes, &why, likelyNew, pagesMade,
                                      &folders)) {
            case PageWrite::Written:
                ++outcome.written;
                break;
            case PageWrite::Unchanged:
                ++outcome.unchanged;
                break;
            case PageWrite::Failed:
                outcome.problems.push_back(why);
                continue;
            }
            if (path == ClassPagePath(root, cws.m_lstClasses[p.owner]->m_strClassName))
                outcome.classPage = true;
            out.Status(p.page.m_strStatus);
        }
        // Only a group whose every page is in place is known by its inputs next time.
        complete = complete && std::none_of(members.begin(), members.end(), [&](size_t i) {
                       return !outcomes[i].problems.empty();
                   });
        for (OutputEntry& e : pagesMade) {
            if (complete)
                e.from = input;
            outcomes[members.front()].made.push_back(std::move(e));
        }
    };

    auto buildGroup = [&](const std::vector<size_t>& members) {
        const ContentHash input = inputs.GroupInput(members);
        std::map<std::string, size_t> chartOwner;
        PlannedPages plan;
        const bool kept = keepGroup(members, input);
        if (kept) {
            for (size_t i : members)
                if (HasClassFolder(cws.m_lstClasses[i]->m_strClassName))
                    chartOwner[ClassImageName(cws.m_lstClasses[i]->m_strClassName)] = i;
        } else {
            planPages(members, plan, chartOwner);
        }
        // Charts are known by what they are drawn from, whatever happened to the pages.
        std::string why;
        CFolderStamps folders;
        for (const auto& [name, i] : chartOwner) {
            if (cancel.IsCancelled())
                return;
            if (style.englishStatus)
                out.Status("Creating sub class chart...");
            const CFileObj& cls = *cws.m_lstClasses[i];
            OutputEntry entry;
            entry.path = "Image2/" + name + ImageSuffix(imageType);
            entry.made = ClassChartInput(cws, cls, imageType);
            if (writesImages && record.Holds(entry.path, entry.made, &entry, &folders)) {
                outcomes[i].chart = true;
                outcomes[i].made.push_back(std::move(entry));
            } else if (!SaveDerivationChart(cws, cls, images, imageType, &why)) {
                outcomes[i].problems.push_back(why);
            } else {
                outcomes[i].chart = writesImages;
                if (writesImages && StampOf(root + entry.path, entry.stamp))
                    outcomes[i].made.push_back(std::move(entry));
            }
        }
        if (!kept)
            writePages(members, plan, input);
    };

    std::atomic<size_t> next{0};
    auto work = [&] {
        for (;;) {
            size_t g = next.fetch_add(1);
            if (g >= groups.size() || cancel.IsCancelled())
                return;
            buildGroup(groups[g]);
            for (size_t k = 0; k < groups[g].size(); ++k)
                out.Step();
        }
    };
    int n = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
    n = std::clamp(n, 1, 16);
    if (n == 1 || groups.size() < 8) {
        work();
    } else {
        std::vector<std::thread> pool;
        for (int t = 0; t < n; ++t)
            pool.emplace_back(work);
        for (auto& t : pool)
            t.join();
    }
    progress.End();

    for (size_t i = 0; i < count; ++i) {
        ClassOutcome& o = outcomes[i];
        report.pages += o.written;
        report.unchanged += o.unchanged;
        report.classes += o.classPage ? 1 : 0;
        if (o.chart)
            imagesWritten.insert(ClassImageName(cws.m_lstClasses[i]->m_strClassName) +
                                 ImageSuffix(imageType));
        for (std::string& p : o.problems)
            report.problems.push_back(std::move(p));
    }
    std::vector<const OutputEntries*> lists{&made};
    for (const ClassOutcome& o : outcomes)
        lists.push_back(&o.made);
    record.Save(lists);
    // Same-named classes save one chart file; it is counted once.
    report.images = static_cast<int>(imagesWritten.size());
    if (style.emptyImageFolder)
        RemoveOtherImages(images, imagesWritten);
    report.cancelled = cancel.IsCancelled();
    return report;
}

} // namespace

std::string OutputRootFor(const std::string& projectDir, int language) {
    return EnsureTrailingSlash(projectDir) + OutputFolderForLanguage(language) + "/Htmls/";
}

bool CreateClassFolders(const CFileObj& cls, const std::string& root,
                        std::vector<std::string>* problems) {
    if (!HasClassFolder(cls.m_strClassName))
        return true;
    const std::string folder = ClassFolderPath(root, cls.m_strClassName);
    std::string error;
    bool ok = MakeRealFolder(folder, &error);
    if (ok) {
        for (const char* sub : {MEMBER_VARS_FOLDER, MEMBER_FUNCTIONS_FOLDER})
            if (!MakeRealFolder(folder + sub, &error)) {
                ok = false;
                if (problems)
                    problems->push_back(error);
            }
    } else if (problems) {
        problems->push_back(error);
    }
    return ok;
}
BuildReport BuildDocumentationEng(CWorkSpaceObj& ws, const std::string& root, StatusSink& status,
                                  Progress& progress, const CancelToken& cancel, int threads) {
    return RunDriver(ws, root, {LANGUAGE_ENG, true, false}, status, progress, cancel, threads);
}

BuildReport BuildDocumentationChs(CWorkSpaceObj& ws, const std::string& root, StatusSink& status,
                                  Progress& progress, const CancelToken& cancel, int threads) {
    return RunDriver(ws, root, {LANGUAGE_CHS, false, true}, status, progress, cancel, threads);
}

BuildReport BuildDocumentationGb5(CWorkSpaceObj& ws, const std::string& root, StatusSink& status,
                                  Progress& progress, const CancelToken& cancel, int threads) {
    return RunDriver(ws, root, {LANGUAGE_GB5, false, false}, status, progress, cancel, threads);
}

BuildReport BuildDocumentation(CWorkSpaceObj& ws, const std::string& projectDir,
                               const BuildOptions& options, StatusSink& status, Progress& progress,
                               const CancelToken& cancel) {
    std::string root = OutputRootFor(projectDir, options.language);
    if (options.rewriteAll && FolderExists(root)) {
        GWExtFileSystem fs;
        fs.DeleteFolderTree(root, status, true);
    }
    std::vector<std::unique_ptr<CFileObj>> ownClasses;
    std::vector<std::string> ownRoots, scanProblems;
    const std::string ownScanner = ws.m_strScanner;
    if (options.scan) {
        ownClasses.swap(ws.m_lstClasses);
        ownRoots = ws.m_lstRootClasses;
        options.scan(ws, progress, cancel, scanProblems);
        // Ordered once, as the class tree orders the records of a project that opens.
        BuildRootList(ws);
        ws.m_strScanner = options.scanner;
    }
    BuildReport report;
    switch (options.language) {
    case LANGUAGE_ENG:
        report = BuildDocumentationEng(ws, root, status, progress, cancel, options.threads);
        break;
    case LANGUAGE_GB5:
        report = BuildDocumentationGb5(ws, root, status, progress, cancel, options.threads);
        break;
    default:
        report = BuildDocumentationChs(ws, root, status, progress, cancel, options.threads);
        break;
    }
    if (options.scan) {
        ws.m_lstClasses.swap(ownClasses);
        ws.m_lstRootClasses.swap(ownRoots);
        ws.m_strScanner = ownScanner;
        report.notes.insert(report.notes.begin(), scanProblems.begin(), scanProblems.end());
    }
    return report;
}

} // namespace tolvane
