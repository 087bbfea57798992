/*
 * Reads a file's name, folder, size, times and owner write bit through QFileInfo and Linux statx,
 * and shows them on a one-tab Properties dialog. ReadFileProperties fills a FileProperties value
 * and CPropDlgPage0::Show copies it into labels and check boxes. CPropDlgMain fills the page once,
 * when it is built. After that, Apply and OK write back only the Read Only box, as the owner and
 * user write permissions, and then read the file again so the page shows what the file system
 * kept.
 */
#include "explorer/PropDlgMain.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <fcntl.h>
#include <sys/stat.h>

#include "app/Desktop.h"

namespace tolvane::gui {

namespace {

QDateTime FromTimestamp(const struct statx_timestamp& t) {
    // Whole milliseconds since the epoch; the nanoseconds are cut off, not rounded. For example,
    // tv_sec 10 and tv_nsec 2999999 give 10000 + 2 = 10002.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(t.tv_sec) * 1000 +
                                          t.tv_nsec / 1000000);
}

} // namespace

FileProperties ReadFileProperties(const QString& path) {
    FileProperties p;
    QFileInfo info(path);
    // A path that ends in a slash has an empty file name, so the name row shows "Folder" instead
    // of a blank.
    p.strName = info.fileName().isEmpty() ? QStringLiteral("Folder") : info.fileName();
    p.strFolder = info.absolutePath();
    p.bHidden = info.fileName().startsWith(QLatin1Char('.'));
    struct statx sx {};
    const std::string bytes = ToPath(path);
    // When statx fails, size, times and Read Only keep their defaults: 0, an invalid QDateTime and
    // false. The name, folder and Hidden, taken from the path, are still filled.
    if (::statx(AT_FDCWD, bytes.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
        p.nSize = static_cast<qint64>(sx.stx_size);
        // The birth time was asked for, but stx_mask tells whether the file system supplied it.
        // Without it the status change time stands in, and Show explains this in the tooltip.
        p.bBirthTime = (sx.stx_mask & STATX_BTIME) != 0;
        p.created = FromTimestamp(p.bBirthTime ? sx.stx_btime : sx.stx_ctime);
        p.written = FromTimestamp(sx.stx_mtime);
        p.accessed = FromTimestamp(sx.stx_atime);
        // Only the owner's write bit counts; group and other write bits never change the box.
        p.bReadOnly = (sx.stx_mode & S_IWUSR) == 0;
    }
    return p;
}

QString FormatPropertyTime(const QDateTime& time) {
    // The C locale keeps weekday and month names in English whatever the user's locale, and the
    // time is first turned into local time.
    return QLocale::c().toString(time.toLocalTime(), QStringLiteral("dddd, MMMM dd, yyyy"));
}

CPropDlgPage0::CPropDlgPage0(QWidget* parent) : QWidget(parent) {
    m_pName = new QLabel(this);
    m_pNameEdit = new QLineEdit(this);
    m_pNameEdit->setReadOnly(true);
    m_pFolder = new QLabel(this);
    m_pSize = new QLabel(this);
    m_pCreated = new QLabel(this);
    m_pWritten = new QLabel(this);
    m_pAccessed = new QLabel(this);
    // Selectable so the user can copy a path or a time; the name is already copyable through its
    // read-only edit.
    for (QLabel* l : {m_pFolder, m_pSize, m_pCreated, m_pWritten, m_pAccessed})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pReadOnly = new QCheckBox(tr("&Read Only"), this);
    m_pHidden = new QCheckBox(tr("Hid&den"), this);
    m_pArchive = new QCheckBox(tr("Archi&ve"), this);
    m_pSystem = new QCheckBox(tr("&System"), this);
    // A dot at the start of the name hides a file here; archive and system bits do not exist.
    m_pHidden->setEnabled(false);
    m_pArchive->setEnabled(false);
    m_pSystem->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(m_pName, m_pNameEdit);
    form->addRow(tr("Location:"), m_pFolder);
    form->addRow(tr("Size:"), m_pSize);
    form->addRow(tr("Created:"), m_pCreated);
    form->addRow(tr("Modified:"), m_pWritten);
    form->addRow(tr("Accessed:"), m_pAccessed);
    auto* attributes = new QGroupBox(tr("Attributes:"), this);
    auto* grid = new QGridLayout(attributes);
    grid->addWidget(m_pReadOnly, 0, 0);
    grid->addWidget(m_pHidden, 0, 1);
    grid->addWidget(m_pArchive, 1, 0);
    grid->addWidget(m_pSystem, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(attributes);
    layout->addStretch(1);
}

void CPropDlgPage0::Show(const FileProperties& p) {
    m_pName->setText(p.strName);
    m_pNameEdit->setText(p.strName);
    m_pFolder->setText(p.strFolder);
    m_pSize->setText(QString::number(p.nSize));
    m_pCreated->setText(FormatPropertyTime(p.created));
    m_pCreated->setToolTip(p.bBirthTime
                               ? tr("The time the file was created.")
                               : tr("The file system keeps no creation time: this is the time "
                                    "the file's status last changed."));
    m_pWritten->setText(FormatPropertyTime(p.written));
    m_pAccessed->setText(FormatPropertyTime(p.accessed));
    m_pReadOnly->setChecked(p.bReadOnly);
    m_pHidden->setChecked(p.bHidden);
    // These two boxes are always unchecked, since the file has no such bits to show.
    m_pArchive->setChecked(false);
    m_pSystem->setChecked(false);
}

CPropDlgMain::CPropDlgMain(const QString& path, QWidget* parent)
    : QDialog(parent), m_strPath(path), m_pPage(new CPropDlgPage0(this)) {
    setObjectName(QStringLiteral("PropDlgMain"));
    setWindowTitle(tr("General"));
    auto* tabs = new QTabWidget(this);
    tabs->addTab(m_pPage, tr("General"));
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_pApply = buttons->button(QDialogButtonBox::Apply);
    m_pApply->setText(tr("&Apply"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // The only read of the file besides the one after each Apply; the page is not refreshed
    // otherwise.
    m_pPage->Show(ReadFileProperties(path));
    connect(buttons, &QDialogButtonBox::accepted, this, &CPropDlgMain::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pApply, &QPushButton::clicked, this, [this] { Apply(); });
    resize(400, sizeHint().height());
}

// Compares the box with the file's current owner write bit and returns true, without touching the
// file, when they already agree. For example, a checked box on a file with WriteOwner set gives
// readOnly true and !WriteOwner false, so the bits are changed. The page is read again whether
// setPermissions succeeds or not, so a refused change puts the box back to what the file has.
bool CPropDlgMain::Apply() {
    QFile::Permissions perms = QFile::permissions(m_strPath);
    const bool readOnly = m_pPage->m_pReadOnly->isChecked();
    if (readOnly == !(perms & QFile::WriteOwner))
        return true;
    // WriteOwner and WriteUser are set together so the owner bit and the current user's bit do not
    // disagree.
    perms.setFlag(QFile::WriteOwner, !readOnly);
    perms.setFlag(QFile::WriteUser, !readOnly);
    bool ok = QFile::setPermissions(m_strPath, perms);
    m_pPage->Show(ReadFileProperties(m_strPath));
    return ok;
}

void CPropDlgMain::accept() {
    // Apply's result is ignored: OK closes the dialog even when the permission change was refused.
    Apply();
    QDialog::accept();
}

} // namespace tolvane::gui
