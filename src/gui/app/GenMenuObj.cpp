/*
 * Reads the component list used by the New Project wizard, one "name#value" entry per line.
 */
#include "app/GenMenuObj.h"

#include <QFile>

namespace tolvane::gui {

std::vector<CGenMenuObj> ParseComponentList(const QByteArray& text) {
    std::vector<CGenMenuObj> list;
    // Numbers are given only to accepted lines. Example: lines "A#x", "junk", "B#y" give A as 1000
    // and B as 1001.
    int number = 1000;
    for (const QByteArray& raw : text.split('\n')) {
        QString line = QString::fromUtf8(raw).trimmed();
        // The split is at the last "#", so "a#b#c" gives the name "a#b" and the value "c".
        qsizetype hash = line.lastIndexOf(QLatin1Char('#'));
        if (hash < 0)
            continue;
        QString name = line.left(hash);
        QString value = line.mid(hash + 1);
        if (name.isEmpty() || value.isEmpty())
            continue;
        list.push_back({name, value, number++});
    }
    return list;
}

std::vector<CGenMenuObj> ReadComponentList(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty list, the same as a file with no valid lines.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return ParseComponentList(f.readAll());
}

} // namespace tolvane::gui
