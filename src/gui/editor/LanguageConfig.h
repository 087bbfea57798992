#pragma once
// The editor's language configurations: colours, font and keywords per language, each
// coloured by one of the editing component's lexers. Most are read at start from the INI
// files of the "Pelsys" folder of the program's data, with the user's changes (kept in the
// settings store) layered over them; "C from Custom Resource" is built in.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QsciLexer;
class QsciScintilla;
class QObject;

namespace tolvane {
class CProfile;
}

namespace tolvane::gui {

enum class LexerKind { None, Cpp, JavaScript, VBScript, Html, Idl };

// The seven colour classes of a configuration.
inline constexpr const char* kColourClasses[] = {"Text",    "Text Selection", "Number", "Operator",
                                                 "Comment", "Keyword",        "String"};

struct CLanguageConfig {
    QString strName;
    LexerKind nLexer = LexerKind::None;
    std::map<QString, QColor> mapColours; // by colour class
    QString strFontFace;
    int nFontSize = 10;
    QByteArray strKeywords; // blank-separated
    QString strReadFrom;    // the configuration file, empty when built in
    QString strWriteTo;     // where changes go: "profile" or a file path

    QFont Font() const;
    QColor Colour(const char* colourClass) const;
};

class CLanguageRegistry {
public:
    // The registry of this process (empty until Register runs).
    static CLanguageRegistry& Instance();

    // Registers the configurations: files are read from `folder` ("Pelsys"), changes kept
    // in `profile` (may be null: no layering).
    void Register(const QString& folder, CProfile* profile);
    void Release();

    // The configuration of that name; the plain "Default" one when there is none.
    const CLanguageConfig& Find(const QString& name) const;
    std::vector<QString> Names() const;

    // Changes one value ("Colors.Keyword", "Font.Face", "Font.Size", "Keywords.Words") of a
    // configuration and keeps it where that configuration writes its changes.
    bool SetValue(const QString& name, const QString& key, const QString& value);

    // Colours an editor with a configuration: a new lexer (owned by the editor) or none.
    static void Apply(QsciScintilla& edit, const CLanguageConfig& config);
    // The built-in C/C++ configuration ("C from Custom Resource").
    static CLanguageConfig BuiltInC();

private:
    CLanguageConfig Load(const QString& name, const QString& file, bool layered);
    void Layer(CLanguageConfig& config, const std::map<QString, QString>& values);

    std::map<QString, CLanguageConfig> m_mapConfigs;
    CLanguageConfig m_default;
    CProfile* m_pProfile = nullptr;
};

// The configuration name of a file path, by its extension (lower-cased, with the dot):
// "Default" when the extension map has none.
QString ConfigurationForPath(const QString& path);

// A small INI reader: "[Section]" and "key=value" lines, ';' and '#' comments; the keys of
// the result are "Section.key".
std::map<QString, QString> ReadIniFile(const QString& path);

} // namespace tolvane::gui
