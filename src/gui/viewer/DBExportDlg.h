#pragma once
// "Export Classes": which charts to write, into which folder, as which image type; and the
// "Export All Classes As Images" command that writes them behind the progress window.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tolvane::gui {

class CMainFrame;
class CSarnithApp;

class CDBExportDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDBExportDlg(QWidget* parent = nullptr);

    void accept() override;

    bool m_bMainChart = true;
    bool m_bAllCharts = true;
    QString m_strFolder = QStringLiteral("/tmp/");
    int m_nFileType = 0;

    QCheckBox* m_pMainChart;
    QCheckBox* m_pAllCharts;
    QLineEdit* m_pFolder;
    QPushButton* m_pBrowse;
    QComboBox* m_pFileType;
    QPushButton* m_pOK;
};

// The command; false when nothing was exported (cancelled, or both boxes clear).
bool OnExportClasses(CMainFrame& frame, CSarnithApp& app);
// The export itself, with the dialog's choices.
bool ExportChosenClasses(CMainFrame& frame, CSarnithApp& app, const CDBExportDlg& dlg);

} // namespace tolvane::gui
