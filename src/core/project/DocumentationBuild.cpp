#include "project/DocumentationBuild.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

#include "diagram/ChartExport.h"
#include "diagram/ClassChart.h"
#include "diagram/ClassRelations.h"
#include "htmlgen/ApiPages.h"
#include "htmlgen/ChartPage.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/PageForms.h"
#include "import/GWExtFileSystem.h"
#include "platform/FileUtil.h"
#include "platform/PageFile.h"
#include "project/BuildLock.h"
#include "project/HierarchyChartRecord.h"
#include "project/OutputRecord.h"
#include "project/PageInputs.h"
#include "project/SearchOption.h"
#include "project/ProjectSession.h"
#include "scanner/HeaderScanner.h"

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
    bool kept = false;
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
// one-thread build, and no two threads ever write the same path. Names are compared
// case-blind: on a case-blind file system "CFoo/" and "cfoo/" are one folder.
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
        for (auto [names, key] : {std::pair{&folders, CaseBlindKey(ClassFolderName(name))},
                                  std::pair{&images, CaseBlindKey(ClassImageName(name))}}) {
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

// One run of a driver: what its phases share. The phases, in order: prepare the output
// folders, write the pages of the whole project, group the classes, build every group
// (decide what is kept, plan the pages of the rest, save the charts, write the pages), gather
// the outcomes, save the records.
class CDriverRun {
public:
    CDriverRun(CWorkSpaceObj& ws, const DriverStyle& style, const CPageForms& forms,
               StatusSink& status, Progress& progress, const CancelToken& cancel,
               BuildReport& report)
        : m_ws(ws), m_cws(ws), m_style(style), m_forms(forms), m_status(status),
          m_progress(progress), m_cancel(cancel), m_report(report), m_strRoot(report.root),
          m_strImages(report.root + "Image2/"), m_out(status, progress) {}

    // The output root and "Image2/"; false when the root cannot be made.
    bool PrepareOutputFolders();
    // The derivation lists, the index page, the hierarchy chart and its page. False when
    // cancelled before they were all written.
    bool WriteProjectPages();
    // The classes in groups of those that share files, and notes on renamed classes.
    void GroupClasses();
    // Every group's charts and pages, on `threads` threads.
    void BuildGroups(int threads);
    // The class outcomes added to the report in list order.
    void GatherOutcomes();
    void WriteApiPages();
    // The output record for the next build; "Image2/" emptied of other charts when asked.
    void SaveRecords();

private:
    void WriteProjectPage(const std::string& path, const std::string& bytes);
    void BuildGroup(const std::vector<size_t>& members);
    bool KeepGroup(const std::vector<size_t>& members, const ContentHash& input);
    void PlanPages(const std::vector<size_t>& members, PlannedPages& plan,
                   std::map<std::string, size_t>& chartOwner);
    bool SaveCharts(const std::map<std::string, size_t>& chartOwner);
    void WritePages(const std::vector<size_t>& members, const PlannedPages& plan,
                    const ContentHash& input);

    CWorkSpaceObj& m_ws;
    const CWorkSpaceObj& m_cws; // the class threads only read the workspace
    const DriverStyle& m_style;
    const CPageForms& m_forms;
    StatusSink& m_status;
    Progress& m_progress;
    const CancelToken& m_cancel;
    BuildReport& m_report;
    const std::string& m_strRoot;
    const std::string m_strImages;
    CSerialReporter m_out;

    int m_nImageType = IMAGE_BMP;
    bool m_bWritesImages = true;
    std::set<std::string> m_lstImagesWritten;
    std::unique_ptr<COutputRecord> m_pRecord; // read once the folders are in place
    std::vector<OutputEntry> m_lstMade;       // the record's lines for the project pages
    std::string m_strError;
    std::vector<std::vector<size_t>> m_lstGroups;
    std::vector<ClassOutcome> m_lstOutcomes;
    std::unique_ptr<CPageInputs> m_pInputs;
    std::unique_ptr<CSearchFiles> m_pSearch; // made while the class pages are written
};

bool CDriverRun::PrepareOutputFolders() {
    if (!FolderExists(m_strRoot) && !CreateFolders(m_strRoot.substr(0, m_strRoot.size() - 1))) {
        m_report.problems.push_back("cannot create the output folder " + m_strRoot);
        return false;
    }
    if (!MakeRealFolder(m_strImages, &m_strError))
        m_report.problems.push_back(m_strError);
    m_nImageType = m_ws.m_nImageType;
    m_bWritesImages = m_nImageType == IMAGE_BMP || m_nImageType == IMAGE_JPEG;
    if (!m_bWritesImages)
        m_report.notes.push_back("image type " + std::to_string(m_nImageType) +
                                 " is neither BMP (0) nor JPEG (1): no chart images are written");
    m_pRecord = std::make_unique<COutputRecord>(m_strRoot, OutputRecordBound(m_ws));
    return true;
}

void CDriverRun::WriteProjectPage(const std::string& path, const std::string& bytes) {
    switch (WriteRecordedPage(*m_pRecord, path, bytes, &m_strError, false, m_lstMade)) {
    case PageWrite::Written:
        ++m_report.pages;
        break;
    case PageWrite::Unchanged:
        ++m_report.unchanged;
        break;
    case PageWrite::Failed:
        m_report.problems.push_back(m_strError);
        break;
    }
}

bool CDriverRun::WriteProjectPages() {
    ClearDerivationLists(m_ws);
    BuildDerivationLists(m_ws, m_status);

    if (m_cancel.IsCancelled())
        return false;
    WriteProjectPage(m_report.indexPath, IndexPageOfBuild(m_forms.indexPage(m_ws), m_ws, m_style.language));

    if (m_style.englishStatus)
        m_status.SetStatusText("Creating class Hierarchy...");
    // Drawing the hierarchy chart puts the class list into descendant order.
    // A library read by the clang scanner gets a chart whose boxes link to the class pages.
    const bool mapped = !m_ws.m_strScanner.empty();
    std::vector<CChartArea> areas;
    if (!SaveHierarchyChartOnce(m_ws, m_strRoot, m_strImages, m_nImageType, &m_strError,
                                mapped ? &areas : nullptr)) {
        if (ChartTooLarge(m_ws))
            m_report.notes.push_back(m_strError + "; it is left out");
        else
            m_report.problems.push_back(m_strError);
    } else if (m_bWritesImages)
        m_lstImagesWritten.insert(std::string("A_Hierarchy_Chart") + ImageSuffix(m_nImageType));
    if (m_style.englishStatus)
        m_status.SetStatusText("Creating chart html file...");
    if (m_cancel.IsCancelled())
        return false;
    WriteProjectPage(HierarchyChartPagePath(m_strRoot),
                     mapped ? WriteHierarchyChartPage(m_ws, areas) : m_forms.chartPage(m_ws));
    // The search index lists the class pages as the list's order now has them written; it is
    // made while they are.
    m_pSearch = std::make_unique<CSearchFiles>(m_ws, m_style.language, m_strRoot,
                                               m_report.problems, m_report.notes);
    return true;
}

void CDriverRun::GroupClasses() {
    for (const auto& cls : m_cws.m_lstClasses) {
        std::string note = RenamedClassNote(cls->m_strClassName);
        if (!note.empty())
            m_report.notes.push_back(note);
        if (m_bWritesImages && ChartTooLarge(*cls))
            m_report.notes.push_back("the chart of class " + cls->m_strClassName +
                                     " is too large to draw; it is left out");
    }
    m_lstGroups = GroupBySharedFiles(m_cws);
    m_lstOutcomes.assign(m_cws.m_lstClasses.size(), ClassOutcome{});
}

// A group whose page inputs are those of the last build and whose files are all as that
// build left them has nothing to build: its lines are carried into the next record.
bool CDriverRun::KeepGroup(const std::vector<size_t>& members, const ContentHash& input) {
    std::vector<OutputEntry> kept;
    CFolderStamps folders;
    if (!m_pRecord->HoldsGroup(input, kept, &folders))
        return false;
    std::set<std::string_view> paths;
    for (const OutputEntry& e : kept)
        paths.insert(m_pRecord->PathOf(e));
    // Of classes sharing a folder, the last one's class page is the one on disk.
    std::map<std::string, size_t> classPages;
    for (size_t i : members)
        if (HasClassFolder(m_cws.m_lstClasses[i]->m_strClassName))
            classPages[ClassPagePath(m_strRoot, m_cws.m_lstClasses[i]->m_strClassName)] = i;
    for (const auto& [path, i] : classPages)
        if (!paths.count(std::string_view(path).substr(m_strRoot.size())))
            return false;
    // The status names each kept class page, as it would name the page when writing it.
    for (const auto& [path, i] : classPages) {
        m_lstOutcomes[i].classPage = true;
        m_out.Status(FileNameOf(path));
    }
    for (size_t i : members)
        m_lstOutcomes[i].kept = true;
    ClassOutcome& first = m_lstOutcomes[members.front()];
    first.unchanged += static_cast<int>(kept.size());
    for (OutputEntry& e : kept)
        first.made.push_back(std::move(e));
    return true;
}

// A group's files are worked out first and each is written once, with the bytes of the
// last class that has it: a file two classes share is not rewritten on every build.
// `chartOwner` gets, by chart file name, the last class whose folder is in place.
void CDriverRun::PlanPages(const std::vector<size_t>& members, PlannedPages& plan,
                           std::map<std::string, size_t>& chartOwner) {
    auto& [planned, missing, madeNow] = plan;
    std::unordered_map<std::string, size_t> plannedAt;
    for (size_t i : members) {
        const CFileObj& cls = *m_cws.m_lstClasses[i];
        if (!HasClassFolder(cls.m_strClassName))
            continue;
        if (!PathExists(ClassFolderPath(m_strRoot, cls.m_strClassName)))
            madeNow.push_back(ClassFolderPath(m_strRoot, cls.m_strClassName));
        if (!CreateClassFolders(cls, m_strRoot, &m_lstOutcomes[i].problems)) {
            const std::string folder = ClassFolderPath(m_strRoot, cls.m_strClassName);
            if (!FolderExists(folder)) {
                missing.push_back(folder);
                continue;
            }
            for (const char* sub : {MEMBER_VARS_FOLDER, MEMBER_FUNCTIONS_FOLDER})
                if (!FolderExists(folder + sub))
                    missing.push_back(folder + sub + "/");
        }
        chartOwner[ClassImageName(cls.m_strClassName)] = i;
        for (CPageFile& page : m_forms.classPages(m_cws, cls, m_strRoot)) {
            auto [it, fresh] = plannedAt.emplace(page.m_strPath, planned.size());
            if (fresh)
                planned.push_back({std::move(page), i});
            else
                planned[it->second] = {std::move(page), i};
        }
    }
}

// Charts are known by what they are drawn from, whatever happened to the pages. False when
// cancelled.
bool CDriverRun::SaveCharts(const std::map<std::string, size_t>& chartOwner) {
    std::string why;
    CFolderStamps folders;
    for (const auto& [name, i] : chartOwner) {
        if (m_cancel.IsCancelled())
            return false;
        if (m_style.englishStatus)
            m_out.Status("Creating sub class chart...");
        const CFileObj& cls = *m_cws.m_lstClasses[i];
        if (ChartTooLarge(cls))
            continue; // named in a note
        OutputEntry entry;
        entry.path = "Image2/" + name + ImageSuffix(m_nImageType);
        entry.made = ClassChartInput(m_cws, cls, m_nImageType);
        if (m_bWritesImages && m_pRecord->Holds(entry.path, entry.made, &entry, &folders)) {
            m_lstOutcomes[i].chart = true;
            m_lstOutcomes[i].made.push_back(std::move(entry));
        } else if (!SaveDerivationChart(m_cws, cls, m_strImages, m_nImageType, &why)) {
            m_lstOutcomes[i].problems.push_back(why);
        } else {
            m_lstOutcomes[i].chart = m_bWritesImages;
            if (m_bWritesImages && StampOf(m_strRoot + entry.path, entry.stamp))
                m_lstOutcomes[i].made.push_back(std::move(entry));
        }
    }
    return true;
}

void CDriverRun::WritePages(const std::vector<size_t>& members, const PlannedPages& plan,
                            const ContentHash& input) {
    const auto& [planned, missing, madeNow] = plan;
    std::string why;
    CFolderStamps folders; // the folders exist now
    std::vector<OutputEntry> pagesMade;
    bool complete = missing.empty();
    for (const PlannedPage& p : planned) {
        if (m_cancel.IsCancelled()) {
            complete = false;
            break;
        }
        const std::string& path = p.page.m_strPath;
        if (std::any_of(missing.begin(), missing.end(),
                        [&](const std::string& m) { return path.compare(0, m.size(), m) == 0; }))
            continue;
        ClassOutcome& outcome = m_lstOutcomes[p.owner];
        const bool likelyNew =
            std::any_of(madeNow.begin(), madeNow.end(),
                        [&](const std::string& m) { return path.compare(0, m.size(), m) == 0; });
        switch (WriteRecordedPage(*m_pRecord, path, p.page.m_strBytes, &why, likelyNew, pagesMade,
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
        if (path == ClassPagePath(m_strRoot, m_cws.m_lstClasses[p.owner]->m_strClassName))
            outcome.classPage = true;
        m_out.Status(p.page.m_strStatus);
    }
    // Only a group whose every page is in place is known by its inputs next time.
    complete = complete && std::none_of(members.begin(), members.end(), [&](size_t i) {
                   return !m_lstOutcomes[i].problems.empty();
               });
    for (OutputEntry& e : pagesMade) {
        if (complete)
            e.from = input;
        m_lstOutcomes[members.front()].made.push_back(std::move(e));
    }
}

// Class by class, in groups of classes that share files (see GroupBySharedFiles). Each page
// is built in memory and written whole, so the files are those of list order.
void CDriverRun::BuildGroup(const std::vector<size_t>& members) {
    const ContentHash input = m_pInputs->GroupInput(members);
    std::map<std::string, size_t> chartOwner;
    PlannedPages plan;
    const bool kept = KeepGroup(members, input);
    if (kept) {
        for (size_t i : members)
            if (HasClassFolder(m_cws.m_lstClasses[i]->m_strClassName))
                chartOwner[ClassImageName(m_cws.m_lstClasses[i]->m_strClassName)] = i;
    } else {
        PlanPages(members, plan, chartOwner);
    }
    if (!SaveCharts(chartOwner))
        return;
    if (!kept)
        WritePages(members, plan, input);
}

void CDriverRun::BuildGroups(int threads) {
    const size_t count = m_cws.m_lstClasses.size();
    m_progress.Begin("Writing documentation...", static_cast<int>(std::max<size_t>(count, 1)));
    m_pInputs = std::make_unique<CPageInputs>(m_cws, m_style.language, m_strRoot);
    const CProjectClassIndex classIndex(m_ws, *m_pInputs); // base links look names up there
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (;;) {
            size_t g = next.fetch_add(1);
            if (g >= m_lstGroups.size() || m_cancel.IsCancelled())
                return;
            BuildGroup(m_lstGroups[g]);
            for (size_t k = 0; k < m_lstGroups[g].size(); ++k)
                m_out.Step();
        }
    };
    int n = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
    n = std::clamp(n, 1, 16);
    if (n == 1 || m_lstGroups.size() < 8) {
        work();
    } else {
        std::vector<std::thread> pool;
        for (int t = 0; t < n; ++t)
            pool.emplace_back(work);
        for (auto& t : pool)
            t.join();
    }
    m_progress.End();
    for (const CPageFile& page : m_pSearch->Files())
        if (!m_cancel.IsCancelled())
            WriteProjectPage(page.m_strPath, page.m_strBytes);
    WriteApiPages();
}

// The namespace, function, enum and macros pages of a library read by the clang scanner.
void CDriverRun::WriteApiPages() {
    std::set<std::string> folders, missing;
    for (const CPageFile& page : BuildApiPages(m_cws, m_style.language, m_strRoot)) {
        if (m_cancel.IsCancelled())
            return;
        // The page's folders below the root, outermost first.
        bool placed = true;
        for (size_t at = page.m_strPath.find('/', m_strRoot.size()); at != std::string::npos;
             at = page.m_strPath.find('/', at + 1)) {
            const std::string folder = page.m_strPath.substr(0, at + 1);
            if (missing.count(folder)) {
                placed = false;
                break;
            }
            if (folders.insert(folder).second && !MakeRealFolder(folder, &m_strError)) {
                m_report.problems.push_back(m_strError);
                missing.insert(folder);
                placed = false;
                break;
            }
        }
        if (!placed)
            continue;
        m_status.SetStatusText(page.m_strStatus);
        WriteProjectPage(page.m_strPath, page.m_strBytes);
    }
}

void CDriverRun::GatherOutcomes() {
    for (size_t i = 0; i < m_lstOutcomes.size(); ++i) {
        ClassOutcome& o = m_lstOutcomes[i];
        m_report.pages += o.written;
        m_report.unchanged += o.unchanged;
        m_report.classes += o.classPage ? 1 : 0;
        m_report.kept += o.kept ? 1 : 0;
        if (o.chart)
            m_lstImagesWritten.insert(ClassImageName(m_cws.m_lstClasses[i]->m_strClassName) +
                                      ImageSuffix(m_nImageType));
        for (std::string& p : o.problems)
            m_report.problems.push_back(std::move(p));
    }
}

void CDriverRun::SaveRecords() {
    std::vector<const OutputEntries*> lists{&m_lstMade};
    for (const ClassOutcome& o : m_lstOutcomes)
        lists.push_back(&o.made);
    m_pRecord->Save(lists);
    // Same-named classes save one chart file; it is counted once.
    m_report.images = static_cast<int>(m_lstImagesWritten.size());
    if (m_style.emptyImageFolder)
        RemoveOtherImages(m_strImages, m_lstImagesWritten);
}

BuildReport RunDriver(CWorkSpaceObj& ws, const std::string& rootIn, const DriverStyle& style,
                      StatusSink& status, Progress& progress, const CancelToken& cancel,
                      int threads) {
    BuildReport report;
    report.root = EnsureTrailingSlash(rootIn);
    report.indexPath = IndexPagePath(report.root);
    // The page texts of a language are prepared here, once, before any file is touched.
    const CPageForms* pForms = nullptr;
    try {
        pForms = &PageFormsFor(style.language);
    } catch (const std::exception& e) {
        report.problems.push_back(e.what());
        return report;
    }
    CDriverRun run(ws, style, *pForms, status, progress, cancel, report);
    if (!run.PrepareOutputFolders())
        return report;
    if (!run.WriteProjectPages())
        return report.cancelled = true, report;
    run.GroupClasses();
    run.BuildGroups(threads);
    run.GatherOutcomes();
    run.SaveRecords();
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

namespace {

// The real folder the pages go to, when the output root or its language folder is a link
// (kept on purpose: a link to a web server's folder); empty otherwise.
std::string LinkedOutputFolder(const std::string& root) {
    const std::string htmls = root.substr(0, root.size() - 1);
    struct stat st {};
    bool linked = false;
    for (const std::string& path : {FolderOf(htmls), htmls}) {
        const std::string bare = path.back() == '/' ? path.substr(0, path.size() - 1) : path;
        if (::lstat(bare.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            linked = true;
    }
    if (!linked)
        return std::string();
    char* real = ::realpath(htmls.c_str(), nullptr);
    if (!real)
        return std::string();
    std::string result = EnsureTrailingSlash(real);
    std::free(real);
    return result;
}

} // namespace

BuildReport BuildDocumentation(CWorkSpaceObj& ws, const std::string& projectDir,
                               const BuildOptions& optionsIn, StatusSink& status,
                               Progress& progress, const CancelToken& cancel) {
    // The records of the project views carry no documentation comments: with them on, the
    // textual scanner reads the headers again for this build.
    BuildOptions withComments;
    if (ws.m_bDocComments && !optionsIn.scan) {
        withComments = optionsIn;
        withComments.scan = [folder = EnsureTrailingSlash(projectDir) + "Header Files"](
                                CWorkSpaceObj& w, Progress& p, const CancelToken&,
                                std::vector<std::string>& problems) {
            std::vector<std::string> unreadable;
            if (!ScanHeaderFolder(w, folder, p, &unreadable))
                throw std::runtime_error(HeaderFolderError(folder, errno));
            for (const auto& path : unreadable)
                problems.push_back("cannot read " + path);
        };
    }
    const BuildOptions& options = withComments.scan ? withComments : optionsIn;
    std::string root = OutputRootFor(projectDir, options.language);
    // Headers that could not be listed are not "no classes": an index emptied of every class
    // would replace the good one.
    const std::string headers = EnsureTrailingSlash(projectDir) + "Header Files";
    if (std::vector<std::string> names; !ListFolderNames(headers, names) && errno != ENOENT) {
        BuildReport report;
        report.root = root;
        report.indexPath = IndexPagePath(root);
        report.problems.push_back(HeaderFolderError(headers, errno));
        return report;
    }
    CBuildLock lock(
        root,
        [&] {
            const std::string text = "waiting for another build of this project";
            status.SetStatusText(text);
            if (options.onWaiting)
                options.onWaiting(text);
        },
        cancel);
    if (cancel.IsCancelled() || !lock.Error().empty()) {
        BuildReport report;
        report.root = root;
        report.indexPath = IndexPagePath(root);
        report.cancelled = cancel.IsCancelled();
        if (!lock.Error().empty() && !report.cancelled)
            report.problems.push_back(lock.Error() + "; nothing was written");
        return report;
    }
    // A build killed while replacing pages left its temporary files; they go now.
    if (lock.Locked() && lock.LastBuildUnfinished() && FolderExists(root))
        RemoveStaleTemporaries(root);
    const std::string real = LinkedOutputFolder(root);
    std::vector<std::unique_ptr<CFileObj>> ownClasses;
    CApiRecords ownApi; // what the build's scan declares outside classes is the build's only
    std::vector<std::string> ownRoots, scanProblems;
    const std::string ownScanner = ws.m_strScanner;
    if (options.scan) {
        ownClasses.swap(ws.m_lstClasses);
        std::swap(ownApi, ws.m_apiRecords);
        ownRoots = ws.m_lstRootClasses;
        try {
            options.scan(ws, progress, cancel, scanProblems);
        } catch (const std::exception& e) {
            // A scanner that cannot run leaves the pages there as they are.
            ws.m_lstClasses.swap(ownClasses);
            std::swap(ownApi, ws.m_apiRecords);
            BuildReport report;
            report.root = root;
            report.indexPath = IndexPagePath(root);
            report.problems.push_back(e.what());
            return report;
        }
        // Ordered once, as the class tree orders the records of a project that opens.
        BuildRootList(ws);
        ws.m_strScanner = options.scanner;
    }
    // Only once the records are there: a build that cannot scan deletes nothing.
    if (options.rewriteAll && FolderExists(root)) {
        GWExtFileSystem fs;
        fs.DeleteFolderTree(root, status, true);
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
        std::swap(ownApi, ws.m_apiRecords);
        ws.m_lstRootClasses.swap(ownRoots);
        ws.m_strScanner = ownScanner;
        report.notes.insert(report.notes.begin(), scanProblems.begin(), scanProblems.end());
    }
    if (!real.empty())
        report.notes.insert(report.notes.begin(), "the output folder " + root +
                                                      " is a link: the pages are written into " +
                                                      real);
    return report;
}

} // namespace tolvane
