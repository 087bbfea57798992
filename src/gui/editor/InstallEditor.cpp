#include "editor/InstallEditor.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/Desktop.h"
#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "editor/EditCodeView.h"
#include "editor/LanguageConfig.h"

namespace tolvane::gui {

void InstallEditor(CMainFrame& frame, CSarnithApp& app) {
    CLanguageRegistry::Instance().Register(DataFile(QStringLiteral("Pelsys")), &app.Profile());
    QObject::connect(&frame, &QObject::destroyed, [] { CLanguageRegistry::Instance().Release(); });
    // A view that becomes the active window reloads a changed file and runs a pending search.
    QObject::connect(frame.MdiArea(), &QMdiArea::subWindowActivated, &frame,
                     [](QMdiSubWindow* sub) {
                         if (sub)
                             if (auto* view = qobject_cast<CEditCodeView*>(sub->widget()))
                                 view->OnActivateView();
                     });
}

} // namespace tolvane::gui
