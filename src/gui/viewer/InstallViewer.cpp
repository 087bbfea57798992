/*
 * Registers the picture viewer for every image type Qt can read, plus .dib, and binds the
 * export-images command to the class export dialog.
 */
#include "viewer/InstallViewer.h"

#include <QFileInfo>
#include <QImageReader>

#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "viewer/ClassHirView.h"
#include "viewer/DBExportDlg.h"

namespace tolvane::gui {

void InstallViewer(CMainFrame& frame, CSarnithApp& app) {
    QStringList extensions;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        extensions << QStringLiteral(".") + QString::fromLatin1(format).toLower();
    extensions << QStringLiteral(".dib");
    frame.RegisterDocTemplate({QStringLiteral("ClassHir"), extensions,
                               [](const QString& path, const QString&) -> CDocWindow* {
                                   // An empty or unreadable path yields no window instead of an
                                   // empty viewer.
                                   if (path.isEmpty() || !QFileInfo(path).isReadable())
                                       return nullptr;
                                   return new CClassHirView(path);
                               }});
    frame.SetCommandHandler(ID_PROJECT_EXPORT_IMAGES,
                            [&frame, &app] { OnExportClasses(frame, app); });
}

} // namespace tolvane::gui
