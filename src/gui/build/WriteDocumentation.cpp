#include "build/WriteDocumentation.h"

#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "build/CopyFileProDlg.h"
#include "build/GenHtmlDlg.h"

namespace tolvane::gui {

bool RunWriteDocumentation(CMainFrame& frame, CSarnithApp& app) {
    if (!app.IsProjectOpen())
        return false;
    CWorkSpaceObj& ws = app.WorkSpace();
    GenHtmlDlg options(&frame);
    options.FromWorkSpace(ws);
    if (options.exec() != QDialog::Accepted)
        return false;
    options.ToWorkSpace(ws);
    app.m_nImageTypeUsed = ws.m_nImageType;

    BuildOptions build;
    build.language = ws.m_nLanguage;
    build.rewriteAll = options.m_bRewriteAll != 0;
    CCopyFileProDlg wait(ws, app.Session().m_strProjectDir, build, &frame);
    wait.exec();
    return true;
}

} // namespace tolvane::gui
