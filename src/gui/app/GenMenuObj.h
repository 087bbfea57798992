#pragma once
// The component libraries the New Project wizard offers, read from "Component.dat": one
// "name#value" entry per line, numbered from 1000 in file order.
#include <QString>
#include <vector>

namespace tolvane::gui {

struct CGenMenuObj {
    QString m_strName;
    QString m_strValue;
    int m_nNumber = 0;
};

// Each line is trimmed and split at its last "#"; a line counts only when both parts are
// non-empty. A missing file gives an empty list.
std::vector<CGenMenuObj> ReadComponentList(const QString& path);
std::vector<CGenMenuObj> ParseComponentList(const QByteArray& text);

} // namespace tolvane::gui
