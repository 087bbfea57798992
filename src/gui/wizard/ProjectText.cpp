/*
 * Turns an edit's text into the bytes of the project language's code page. When a character will
 * not fit, it shows a message naming the field and puts the user back on that field with its text
 * selected, and it returns nothing.
 */
#include "wizard/ProjectText.h"

#include <QLineEdit>
#include <QTabWidget>

#include "app/MessageBox.h"
#include "platform/Encoding.h"

namespace tolvane::gui {

std::optional<std::string> TakeProjectText(QLineEdit* edit, const QString& field, int language) {
    if (auto bytes = ToProjectCodePage(edit->text().toUtf8().toStdString(), language))
        return bytes;
    // A label such as "&Title:" is named "Title" in the message.
    QString name = field;
    name.remove(QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    const std::string what = "\"" + name.toUtf8().toStdString() + "\"";
    AppMessageBox(QString::fromUtf8(CodePageRefusal(what, language).c_str()), MB_ICONINFORMATION,
                  edit->window());
    // A field on a tab that is not shown cannot take the focus: show its tab first.
    for (QWidget* w = edit; w && w->parentWidget(); w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
            if (int i = tabs->indexOf(w); i >= 0)
                tabs->setCurrentIndex(i);
    edit->setFocus();
    edit->selectAll();
    return std::nullopt;
}

} // namespace tolvane::gui
