#pragma once
// The file Properties dialog of the output tree: name, folder, size, times and the
// attribute boxes as Linux has them. Read Only is the owner's write permission.
#include <QDateTime>
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tolvane::gui {

// What the page shows of a file.
struct FileProperties {
    QString strName; // "Folder" when the path has no file name
    QString strFolder;
    qint64 nSize = 0;
    QDateTime created; // the birth time, or the status change time when there is none
    bool bBirthTime = false;
    QDateTime written;
    QDateTime accessed;
    bool bReadOnly = false;
    bool bHidden = false;
};
FileProperties ReadFileProperties(const QString& path);
// "%A, %B %d, %Y": the weekday, month, day and year in English.
QString FormatPropertyTime(const QDateTime& time);

class CPropDlgPage0 : public QWidget {
    Q_OBJECT
public:
    explicit CPropDlgPage0(QWidget* parent = nullptr);
    void Show(const FileProperties& props);

    QLabel* m_pName;
    QLineEdit* m_pNameEdit;
    QLabel* m_pFolder;
    QLabel* m_pSize;
    QLabel* m_pCreated;
    QLabel* m_pWritten;
    QLabel* m_pAccessed;
    QCheckBox* m_pReadOnly;
    QCheckBox* m_pHidden;
    QCheckBox* m_pArchive;
    QCheckBox* m_pSystem;
};

class CPropDlgMain : public QDialog {
    Q_OBJECT
public:
    explicit CPropDlgMain(const QString& path, QWidget* parent = nullptr);
    CPropDlgPage0* Page() const { return m_pPage; }
    QPushButton* ApplyButton() const { return m_pApply; }
    // Writes the Read Only choice to the owner's write permission; false when refused.
    bool Apply();
    void accept() override;

private:
    QString m_strPath;
    CPropDlgPage0* m_pPage;
    QPushButton* m_pApply;
};

} // namespace tolvane::gui
