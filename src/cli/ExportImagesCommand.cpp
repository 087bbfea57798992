// tolvane export-images: the class charts of a project as image files in a folder.
#include <cstdio>

#include "Command.h"
#include "ProjectArgs.h"
#include "diagram/ChartExport.h"
#include "platform/FileUtil.h"

namespace tolvane::cli {
namespace {

// Needs one project path and a non-empty --to. Giving neither chart flag selects both. The project
// is opened before the image type is settled, because the default comes from the project itself.
int RunExportImages(const std::vector<std::string>& argv) {
    Args args(argv, {"--to", "--image-type"}, {"--hierarchy", "--derivations"});
    if (args.Positionals().size() != 1)
        throw UsageError("needs exactly one PROJECT.tlx");
    auto to = args.Value("--to");
    if (!to || to->empty())
        throw UsageError("needs --to DIR");
    bool hierarchy = args.Flag("--hierarchy");
    bool derivations = args.Flag("--derivations");
    if (!hierarchy && !derivations)
        hierarchy = derivations = true;

    // The value -1 marks "not given". Only bmp and jpg are accepted here, and the project's
    // m_nImageType must also be one of the two when it is used instead.
    int type = -1; // the project's own type unless given
    if (auto t = args.Value("--image-type")) {
        if (*t == "bmp")
            type = IMAGE_BMP;
        else if (*t == "jpg")
            type = IMAGE_JPEG;
        else
            throw UsageError("--image-type must be bmp or jpg");
    }

    CWorkSpaceObj ws;
    CliHost host;
    CProjectSession session(ws, &host);
    OpenProjectOrThrow(ws, session, args.Positionals()[0]);
    // A header folder error stops the command before ExportClassesAsImages runs, so no image is
    // written.
    if (!session.m_strHeaderFolderError.empty())
        throw CommandError(session.m_strHeaderFolderError + "; nothing was written");
    if (type < 0) {
        type = ws.m_nImageType;
        if (type != IMAGE_BMP && type != IMAGE_JPEG)
            throw CommandError("the project's image type " + std::to_string(type) +
                               " is neither bmp nor jpg; pass --image-type");
    }

    TerminalProgress progress;
    // DIR names the folder itself, so the chart folder goes inside it.
    CExportResult result =
        ExportClassesAsImages(ws, EnsureTrailingSlash(*to), session.m_strProjectName, hierarchy,
                              derivations, type, progress, NoStatus());
    // Each chart that could not be saved is reported on standard error. The written count is still
    // printed with the singular "image" for exactly one, and then any error fails the command.
    for (const auto& e : result.m_lstErrors)
        std::fprintf(stderr, "tolvane export-images: %s\n", e.c_str());
    std::printf("%d image%s written to %s\n", result.m_nImages, result.m_nImages == 1 ? "" : "s",
                result.m_strChartFolder.c_str());
    if (!result.m_lstErrors.empty())
        throw CommandError(std::to_string(result.m_lstErrors.size()) + " chart" +
                           (result.m_lstErrors.size() == 1 ? "" : "s") + " could not be saved");
    return 0;
}

// Parsed for completion as well: "--to DIR" completes folders, "bmp|jpg" becomes the words "bmp
// jpg", and PROJECT.tlx completes ".tlx" files. The brackets around [--hierarchy] are stripped
// before the words are read.
const Command kExportImages{
    "export-images", "save the class hierarchy chart and derivation charts as images",
    "Usage: tolvane export-images PROJECT.tlx --to DIR [--hierarchy] [--derivations]\n"
    "                             [--image-type bmp|jpg]\n\n"
    "Scans the project's headers and writes its class charts into\n"
    "DIR/<project> Classes Diagrams/: the hierarchy chart as A_Hierarchy_Chart.bmp or .jpg\n"
    "(--hierarchy) and one derivation chart per class, named after the class\n"
    "(--derivations). Without either option both are written. The image type defaults to\n"
    "the project's setting. Existing files of the same name are replaced.\n",
    RunExportImages};
TOLVANE_REGISTER_COMMAND(kExportImages);

} // namespace
} // namespace tolvane::cli
