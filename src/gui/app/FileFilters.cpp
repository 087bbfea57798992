/*
 * Turns a classic "desc|patterns|desc|patterns||" filter string into Qt name filters.
 */
#include "app/FileFilters.h"

namespace tolvane::gui {

QStringList QtFilters(const char* classic) {
    QStringList parts = QString::fromLatin1(classic).split(QLatin1Char('|'));
    QStringList out;
    // Parts are read in pairs and the empty description before the closing "||" ends the loop.
    // Example: "All Files(*.*)|*.*||" yields only "All Files(*.*) (*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        out << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

} // namespace tolvane::gui
