/*
 * Fills in the status tip of every menu action of the main frame that has text and no tip yet.
 * This happens once at install and again each time any of its menus opens, with StatusPrompt
 * deriving the text.
 */
#include "app/StatusPrompts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/Commands.h"
#include "app/MainFrame.h"

namespace tolvane::gui {

QString StatusPrompt(int id, const QString& menuText) {
    switch (id) {
    case ID_PROJECT_EXPORT_IMAGES:
        return QStringLiteral("Export All Classes As Images");
    case ID_PROJECT_HTML_HELP:
        return QStringLiteral("Automatic Generate HTML Help");
    default:
        break;
    }
    // Menu text "Save &As..." followed by a tab and "Ctrl+S" gives "Save As". "R&&D" gives "R&D",
    // the doubled ampersand surviving through the \x01 placeholder.
    QString t = menuText.section(QLatin1Char('\t'), 0, 0);
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    while (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.trimmed();
}

namespace {
void GivePrompts(QWidget& owner) {
    for (QAction* a : owner.findChildren<QAction*>()) {
        // Actions that already carry a tip are skipped, so a tip is set once and never replaced.
        if (a->isSeparator() || a->text().isEmpty() || !a->statusTip().isEmpty())
            continue;
        bool ok = false;
        const int id = a->data().toInt(&ok);
        a->setStatusTip(StatusPrompt(ok ? id : 0, a->text()));
    }
}
} // namespace

void InstallStatusPrompts(CMainFrame& frame) {
    GivePrompts(frame);
    // Items added later (recent files, windows plugged in after this) get theirs when their
    // menu opens.
    for (QMenu* menu : frame.findChildren<QMenu*>())
        QObject::connect(menu, &QMenu::aboutToShow, &frame, [&frame] { GivePrompts(frame); });
}

} // namespace tolvane::gui
