#include "project/DocumentationBuild.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "diagram/ChartExport.h"
#include "diagram/ClassRelations.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/PageForms.h"
#include "import/GWExtFileSystem.h"
#include "platform/FileUtil.h"

namespace tolvane {

namespace {

// Status and progress may be reported from several class threads at once.
class CSerialReporter {
public:
    CSerialReporter(StatusSink& status, Progress& progress) : m_status(status), m_progress(progress) {}
    void Status(const std::string& text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_status.SetStatusText(text);
    }
    void Step() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_progress.SetPos(++m_nDone);
    }
    void Problem(BuildReport& report, const std::string& text) {
        std::lock_guard<std::mutex> lock(m_mutex);
        report.problems.push_back(text);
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
    bool englishStatus; // the English driver shows its chart steps
    bool emptyImageFolder; // the Simplified driver starts from an empty "Image2/"
};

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
    if (style.emptyImageFolder && FolderExists(images)) {
        GWExtFileSystem fs;
        fs.DeleteFiles(images + "*.*");
    } else if (!FolderExists(images) && !CreateFolder(images)) {
        report.problems.push_back("cannot create the image folder " + images);
    }

    ClearDerivationLists(ws);
    BuildDerivationLists(ws, status);

    auto write = [&](const std::string& path, const std::string& bytes) {
        if (WriteFileBytes(path, bytes))
            return true;
        out.Problem(report, "cannot write " + path);
        return false;
    };
    if (cancel.IsCancelled())
        return report.cancelled = true, report;
    if (write(report.indexPath, forms.indexPage(ws)))
        ++report.pages;

    if (style.englishStatus)
        status.SetStatusText("Creating class Hierarchy...");
    std::string error;
    // Drawing the hierarchy chart puts the class list into descendant order.
    if (SaveHierarchyChart(ws, images, ws.m_nImageType, &error))
        ++report.images;
    else
        report.problems.push_back(error);
    if (style.englishStatus)
        status.SetStatusText("Creating chart html file...");
    if (cancel.IsCancelled())
        return report.cancelled = true, report;
    if (write(HierarchyChartPagePath(root), forms.chartPage(ws)))
        ++report.pages;

    // Class by class; several threads may share the list, each page is built in memory
    // and written with one call, so the files are the same as in list order.
    const CWorkSpaceObj& cws = ws;
    const size_t count = ws.m_lstClasses.size();
    progress.Begin("Writing documentation...", static_cast<int>(std::max<size_t>(count, 1)));
    std::atomic<size_t> next{0};
    std::atomic<int> pages{0}, charts{0}, classes{0};
    auto work = [&] {
        for (;;) {
            size_t i = next.fetch_add(1);
            if (i >= count || cancel.IsCancelled())
                return;
            const CFileObj& cls = *cws.m_lstClasses[i];
            if (!HasClassFolder(cls.m_strClassName)) {
                out.Step();
                continue;
            }
            CreateClassFolders(cls, root);
            if (style.englishStatus)
                out.Status("Creating sub class chart...");
            std::string chartError;
            if (SaveDerivationChart(cws, cls, images, cws.m_nImageType, &chartError))
                ++charts;
            else if (!chartError.empty())
                out.Problem(report, chartError);
            bool classPageWritten = false;
            for (const CPageFile& page : forms.classPages(cws, cls, root)) {
                if (cancel.IsCancelled())
                    return;
                if (WriteFileBytes(page.m_strPath, page.m_strBytes)) {
                    ++pages;
                    classPageWritten = classPageWritten || page.m_strStatus.empty() ||
                                       page.m_strPath == ClassPagePath(root, cls.m_strClassName);
                } else {
                    out.Problem(report, "cannot write " + page.m_strPath);
                }
                out.Status(page.m_strStatus);
            }
            if (classPageWritten)
                ++classes;
            out.Step();
        }
    };
    int n = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
    n = std::clamp(n, 1, 16);
    if (n == 1 || count < 8) {
        work();
    } else {
        std::vector<std::thread> pool;
        for (int t = 0; t < n; ++t)
            pool.emplace_back(work);
        for (auto& t : pool)
            t.join();
    }
    progress.End();
    report.pages += pages;
    report.images += charts;
    report.classes = classes;
    report.cancelled = cancel.IsCancelled();
    return report;
}

} // namespace

std::string OutputRootFor(const std::string& projectDir, int language) {
    return EnsureTrailingSlash(projectDir) + OutputFolderForLanguage(language) + "/Htmls/";
}

void CreateClassFolders(const CFileObj& cls, const std::string& root) {
    if (!HasClassFolder(cls.m_strClassName))
        return;
    std::string folder = ClassFolderPath(root, cls.m_strClassName);
    if (FolderExists(folder))
        return;
    CreateFolder(folder);
    CreateFolder(folder + "Member Vars");
    CreateFolder(folder + "Member Functions");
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
                               const BuildOptions& options, StatusSink& status,
                               Progress& progress, const CancelToken& cancel) {
    std::string root = OutputRootFor(projectDir, options.language);
    if (options.rewriteAll && FolderExists(root)) {
        GWExtFileSystem fs;
        fs.DeleteFolderTree(root, status, true);
    }
    switch (options.language) {
    case LANGUAGE_ENG:
        return BuildDocumentationEng(ws, root, status, progress, cancel, options.threads);
    case LANGUAGE_GB5:
        return BuildDocumentationGb5(ws, root, status, progress, cancel, options.threads);
    default:
        return BuildDocumentationChs(ws, root, status, progress, cancel, options.threads);
    }
}

} // namespace tolvane
