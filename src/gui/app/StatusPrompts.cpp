#include "app/StatusPrompts.h"

#include <QAction>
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
    QString t = menuText.section(QLatin1Char('\t'), 0, 0);
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    while (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.trimmed();
}

void InstallStatusPrompts(CMainFrame& frame) {
    for (QAction* a : frame.findChildren<QAction*>()) {
        if (a->isSeparator() || a->text().isEmpty() || !a->statusTip().isEmpty())
            continue;
        bool ok = false;
        const int id = a->data().toInt(&ok);
        a->setStatusTip(StatusPrompt(ok ? id : 0, a->text()));
    }
}

} // namespace tolvane::gui
