/*
 * Finds the program's data files, opens URLs and files with the desktop, and converts text between
 * QString and the byte strings of the core. OpenWithDesktop first checks an opener that
 * SetDesktopOpener may install. If one is set, it handles every URL alone.
 */
#include "app/Desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>

#include "platform/Encoding.h"

namespace tolvane::gui {

namespace {

// A function-local static, created on first use. It stays empty until SetDesktopOpener assigns it.
std::function<bool(const QUrl&)>& Opener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

// A directory counts as the data directory only if it holds `todtest.tip`.
bool HasData(const QString& dir) {
    return !dir.isEmpty() && QFileInfo(dir + "/todtest.tip").exists();
}

} // namespace

// Tried in order: TOLVANE_DATA_DIR, used without checking its contents; `../share/tolvane` beside
// the executable, so `/opt/t/bin` gives `/opt/t/share/tolvane`; then the install directory. The
// source resource directory is the last fallback and is not checked.
QString DataDir() {
    QString env = qEnvironmentVariable("TOLVANE_DATA_DIR");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    QString beside = QCoreApplication::applicationDirPath() + "/../share/tolvane";
    if (HasData(beside))
        return QDir(beside).absolutePath();
    if (HasData(QStringLiteral(TOLVANE_INSTALL_DATA)))
        return QStringLiteral(TOLVANE_INSTALL_DATA);
    return QStringLiteral(TOLVANE_SOURCE_RES);
}

QString DataFile(const QString& name) {
    return DataDir() + "/" + name;
}

QUrl ManualUrl(const QString& anchor) {
    QUrl url = QUrl::fromLocalFile(DataFile(QStringLiteral("manual/index.html")));
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

namespace {
// Whether the desktop names a program for the file's type. The opener itself reports a
// missing program only on its standard error, after it was started; the MIME database
// answers before. Without the query tool the answer is yes, and the opener decides.
bool DesktopHasProgramFor(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty())
        return true;
    // A query that takes more than 3 seconds is killed and returns "?". The caller treats "?" as
    // "a program exists".
    auto query = [&tool](const QStringList& args) {
        QProcess p;
        p.start(tool, args);
        if (!p.waitForFinished(3000)) {
            p.kill();
            p.waitForFinished(1000);
            return QStringLiteral("?");
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    };
    const QString type = query({QStringLiteral("query"), QStringLiteral("filetype"), path});
    if (type.isEmpty() || type == QLatin1String("?"))
        return true;
    // An empty default for a known file type means no program is registered, so the answer is
    // false.
    return !query({QStringLiteral("query"), QStringLiteral("default"), type}).isEmpty();
}
} // namespace

bool OpenWithDesktop(const QUrl& url) {
    if (Opener())
        return Opener()(url);
    // Only existing regular local files are checked first. Directories and non-file URLs go
    // straight to QDesktopServices.
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile() &&
        !DesktopHasProgramFor(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}

QString NoProgramText(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    // For `a.PDF` this gives ".pdf files". A file with no suffix gives "such files".
    return QObject::tr("No program is registered to open %1 files, so this file was not "
                       "opened:\n%2")
        .arg(suffix.isEmpty() ? QObject::tr("such") : QLatin1Char('.') + suffix.toLower(), path);
}

void SetDesktopOpener(std::function<bool(const QUrl&)> opener) {
    Opener() = std::move(opener);
}

QFont EditorFont() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

QString FromBytes(const std::string& bytes) {
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToBytes(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

// File names use Qt's file-name encoding instead of the local 8-bit conversion that FromBytes
// uses.
QString FromPath(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string ToPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromCodePage(const std::string& bytes, int language) {
    // Converts the language's code page to UTF-8 and replaces what cannot be converted. Because
    // the result is read through c_str(), the text ends at the first NUL byte.
    return QString::fromUtf8(
        ConvertEncodingLossy(bytes, CodePageForLanguage(language), "UTF-8").c_str());
}

std::string ToCodePage(const QString& text, int language) {
    return ConvertEncodingLossy(text.toUtf8().toStdString(), "UTF-8",
                                CodePageForLanguage(language));
}

} // namespace tolvane::gui
