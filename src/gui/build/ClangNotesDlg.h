#pragma once
// The headers clang could not read whole in a build: one row per header with its number of
// errors, opened to show the first of them. Not modal: the main window stays usable while
// it is open, and nothing has to be read through to go on.
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QTreeWidget;

namespace tolvane::gui {

class CClangNotesDlg : public QDialog {
    Q_OBJECT
public:
    CClangNotesDlg(const std::vector<std::string>& notes, QWidget* parent = nullptr);

    QLabel* m_pTotal;
    QTreeWidget* m_pList;
};

// Takes clang's per-header notes out of `notes`; the others stay in their order.
std::vector<std::string> TakeClangNotes(std::vector<std::string>& notes);

} // namespace tolvane::gui
