#pragma once
// How an edited file's bytes become editor text and back. Files are bytes: the editor keeps
// the encoding a file was read in and writes the text back in it, so a file that is opened
// and saved unchanged comes back byte for byte (line ends included). Bytes the code page
// cannot decode are carried through the text as placeholder characters (U+F780 to U+F7FF)
// and written back as they were.
#include <QByteArray>

namespace tolvane::gui {

struct CTextCoding {
    // "UTF-8", or an iconv code page name ("CP1252", "GBK", "BIG5").
    QByteArray strCodec = "UTF-8";

    // The encoding of a file read while the project (if any) has `language`: UTF-8 when the
    // bytes are valid UTF-8 and there is no project or an English one, else the code page.
    static CTextCoding ForFile(const QByteArray& bytes, bool projectOpen, int language);
    // The encoding of a new document.
    static CTextCoding ForNewDocument(bool projectOpen, int language);

    // File bytes to the editor's UTF-8 text.
    QByteArray Decode(const QByteArray& bytes) const;
    // The editor's UTF-8 text to file bytes; characters the code page cannot hold become
    // "?" and set `lossy`.
    QByteArray Encode(const QByteArray& utf8, bool* lossy = nullptr) const;

    bool operator==(const CTextCoding& o) const { return strCodec == o.strCodec; }
};

// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(const QByteArray& bytes);

} // namespace tolvane::gui
