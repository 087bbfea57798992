#pragma once
// Writes the three input files of an HTML Help compiler (.hhp project, .hhc contents,
// .hhk index) for the documentation tree of one language. The contents and the index are
// built by walking the "Htmls/" folder on disk, so they list whatever pages are there, in
// name order (see FolderListing.h), and nothing a link inside it points to.
#include <string>
#include <vector>

#include "htmlgen/PageCommon.h"

namespace tolvane {

class CWorkSpaceObj;

// "Output_Chs/", "Output_GB5/" or "Output_Eng/"; any unknown language code falls back to
// the Simplified Chinese folder, as the help command always has.
std::string HelpLanguageFolder(int language);

// The help files are written only into the help base. A help file name (contents, index,
// project or compiled file) that would lead elsewhere is refused: one with a folder part
// ("/" or a backslash), hence also any absolute path or "../" name, and "." or "..". Returns the
// message to show, naming `what` ("contents file name"), or an empty text when the name is
// a plain file name. A name longer than a file name can be (255 bytes) is refused too. An
// empty name passes here; the dialog's own checks ask for one.
std::string HelpFileNameProblem(const std::string& what, const std::string& name);
// The first problem among the four help file names, in the dialog's order; empty when all
// are plain file names.
std::string HelpFileNamesProblem(const std::string& contents, const std::string& index,
                                 const std::string& project, const std::string& compiled);

class CGenHtmlHelpClass {
public:
    // `projectDir` is the project folder, ending in "/". The language is read from the
    // workspace each time a file is written.
    CGenHtmlHelpClass(const CWorkSpaceObj& ws, std::string projectDir);

    std::string m_strHelpContentsFile; // file name of the .hhc
    std::string m_strHelpIndexFile;    // file name of the .hhk
    std::string m_strHelpCompiledFile; // file name of the .chm
    std::string m_strHelpDefaultFile;  // default page inside "Htmls/"
    std::string m_strHelpTitle;

    // The help base B (project folder + language folder) and the page root B + "Htmls/".
    std::string HelpBase() const;
    std::string PageRoot() const;

    // Each writer returns false when the file cannot be written (nothing is reported; the
    // caller decides). WriteProjectFile throws std::runtime_error when the Chinese
    // language line cannot be encoded in GB2312, which only a broken iconv can cause. Every
    // writer throws std::runtime_error, writing nothing, when the file it is asked to write
    // below the help base is not a plain file name (see HelpFileNameProblem), and the project
    // file writer also when the compiled file name is not: a project file from elsewhere must
    // not make the writers, or the compiler that writes the compiled file, write outside the
    // help base.
    bool WriteProjectFile(const std::string& path) const;
    bool WriteContentsFile(const std::string& path) const;
    bool WriteIndexFile(const std::string& path) const;

    // The [FILES] entries: every file below the page root, relative to the help base,
    // except the top-level "Hierarchy_Chart.htm".
    void CollectFiles(std::vector<std::string>& files) const;

    // The bytes the writers write.
    std::string ProjectFileText() const;
    std::string ContentsFileText() const;
    std::string IndexFileText() const;

private:
    // Throws when `path` lies in the help base under a name that is not a plain file name.
    void CheckTarget(const std::string& path, const char* what) const;
    void ContentsNestedFolders(std::string& out, const std::string& folder, std::string a,
                               std::string e) const;
    // A page entry at indentation `e`; the index uses it with one tab.
    void AppendPageEntry(std::string& out, const std::string& e, const std::string& file,
                         bool blank) const;
    void AppendFolderEntry(std::string& out, const std::string& e, const std::string& folder) const;
    void IndexFolder(std::string& out, const std::string& folder) const;
    std::string Relative(const std::string& path) const;

    const CWorkSpaceObj& m_ws;
    std::string m_strProjectDir;
};

} // namespace tolvane
