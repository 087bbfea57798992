/*
 * Builds the editor's per-language settings and applies them to a Scintilla editor. Register fills
 * a registry keyed by configuration name from the kRegistered table. Each entry reads its INI
 * file, or uses the built-in C values, and then values from the user's profile are layered over
 * it. Find hands out the stored configuration, or a plain default for unknown names. Apply turns
 * one configuration into a lexer with font, colours and keyword list. SetValue changes one key in
 * memory and saves it either to the profile or into the configuration's own file. Until Register
 * runs, and after Release, only the default is found.
 */
#include "editor/LanguageConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexeridl.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qsciscintilla.h>

#include "app/SarnithApp.h"
#include "platform/Profile.h"
#include "platform/Text.h"

namespace tolvane::gui {

namespace {

// A component lexer whose first keyword set comes from the configuration.
template <class Base> class CConfiguredLexer : public Base {
public:
    // Keyword set 1 is replaced, and other sets come from the base lexer. The bytes are held as a
    // member, so the pointer returned by keywords() stays valid as long as the lexer exists.
    CConfiguredLexer(QByteArray keywords, QObject* parent)
        : Base(parent), m_strKeywords(std::move(keywords)) {}
    const char* keywords(int set) const override {
        return set == 1 ? m_strKeywords.constData() : Base::keywords(set);
    }

private:
    QByteArray m_strKeywords;
};

// C and C++: a line starting with one of the brace rule's words opens a block, so the next
// line is indented one step further.
class CCppLexer : public CConfiguredLexer<QsciLexerCPP> {
public:
    using CConfiguredLexer<QsciLexerCPP>::CConfiguredLexer;
    // The component uses these words for auto-indentation, counting them only where they have the
    // Keyword style.
    const char* blockStartKeyword(int* style) const override {
        if (style)
            *style = QsciLexerCPP::Keyword;
        return "case default do else for if switch while";
    }
};

// The component has no lexer class for VBScript, but its engine has the lexer; this names
// it and describes its styles.
class CVBScriptLexer : public QsciLexer {
public:
    CVBScriptLexer(QByteArray keywords, QObject* parent)
        : QsciLexer(parent), m_strKeywords(std::move(keywords)) {}
    const char* language() const override { return "VBScript"; }
    const char* lexer() const override { return "vbscript"; }
    // Names are given for styles 0 to 9 only. These are the numbers StylesFor lists for VBScript.
    QString description(int style) const override {
        static const char* const kNames[] = {"Default", "Comment",        "Number",   "Keyword",
                                             "String",  "Preprocessor",   "Operator", "Identifier",
                                             "Date",    "Unclosed string"};
        return style >= 0 && style < 10 ? QString::fromLatin1(kNames[style]) : QString();
    }
    const char* keywords(int set) const override {
        // The other keyword sets are empty.
        return set == 1 ? m_strKeywords.constData() : nullptr;
    }

private:
    QByteArray m_strKeywords;
};

struct StyleMap {
    const char* colourClass;
    std::vector<int> styles;
};

// Which lexer styles each colour class paints.
std::vector<StyleMap> StylesFor(LexerKind kind) {
    switch (kind) {
    case LexerKind::Cpp:
    case LexerKind::JavaScript:
    case LexerKind::Idl:
        return {{"Text", {QsciLexerCPP::Default, QsciLexerCPP::Identifier}},
                {"Number", {QsciLexerCPP::Number, QsciLexerCPP::UUID}},
                {"Operator", {QsciLexerCPP::Operator}},
                {"Comment",
                 {QsciLexerCPP::Comment, QsciLexerCPP::CommentLine, QsciLexerCPP::CommentDoc,
                  QsciLexerCPP::CommentLineDoc, QsciLexerCPP::CommentDocKeyword,
                  QsciLexerCPP::CommentDocKeywordError, QsciLexerCPP::PreProcessorComment}},
                {"Keyword",
                 {QsciLexerCPP::Keyword, QsciLexerCPP::PreProcessor, QsciLexerCPP::KeywordSet2,
                  QsciLexerCPP::GlobalClass}},
                {"String",
                 {QsciLexerCPP::DoubleQuotedString, QsciLexerCPP::SingleQuotedString,
                  QsciLexerCPP::UnclosedString, QsciLexerCPP::VerbatimString,
                  QsciLexerCPP::RawString, QsciLexerCPP::Regex}}};
    case LexerKind::VBScript:
        // These numbers follow the names in CVBScriptLexer::description: 7 (Identifier) paints as
        // Text, and 8 (Date) paints as Number.
        return {{"Text", {0, 7}},    {"Comment", {1}},   {"Number", {2, 8}},
                {"Keyword", {3, 5}}, {"String", {4, 9}}, {"Operator", {6}}};
    case LexerKind::Html:
        return {
            {"Text",
             {QsciLexerHTML::Default, QsciLexerHTML::UnknownTag, QsciLexerHTML::UnknownAttribute,
              QsciLexerHTML::OtherInTag, QsciLexerHTML::Entity}},
            {"Number", {QsciLexerHTML::HTMLNumber}},
            {"Operator", {QsciLexerHTML::XMLTagEnd}},
            {"Comment", {QsciLexerHTML::HTMLComment}},
            {"Keyword", {QsciLexerHTML::Tag, QsciLexerHTML::Attribute}},
            {"String",
             {QsciLexerHTML::HTMLDoubleQuotedString, QsciLexerHTML::HTMLSingleQuotedString,
              QsciLexerHTML::HTMLValue}}};
    case LexerKind::None:
        break;
    }
    // For no lexer there is no mapping, and Apply colours the editor directly.
    return {};
}

// An entry without a file is built from BuiltInC. toProfile chooses where SetValue saves changes.
const struct {
    const char* name;
    const char* file;
    LexerKind lexer;
    bool toProfile; // changes go to the settings store; else into the file itself
} kRegistered[] = {
    {"C", "DevStudio.ini", LexerKind::Cpp, true},
    {"C from Binary File", "DevStudio.lcf", LexerKind::Cpp, true},
    {"C from Custom Resource", nullptr, LexerKind::Cpp, true},
    {"JScript", "JScript.ini", LexerKind::JavaScript, true},
    {"VBScript", "VBScript.ini", LexerKind::VBScript, true},
    {"HTML", "HTML.ini", LexerKind::Html, true},
    {"IDL", "idl.ini", LexerKind::Idl, false},
};

// The profile keys read for layering use the same "Section.Entry" form that ReadIniFile produces,
// so Layer treats both alike.
const char* const kLayeredKeys[] = {
    "Colors.Text",    "Colors.Text Selection", "Colors.Number", "Colors.Operator",
    "Colors.Comment", "Colors.Keyword",        "Colors.String", "Font.Face",
    "Font.Size",      "Keywords.Words"};

// The settings section of one configuration, under "Language Configurations/".
std::string ProfileSection(const QString& name) {
    return AppSection("Language Configurations/" + name.toStdString());
}

} // namespace

// Starts from the system's fixed font, so an unknown face still gives a monospace font. The size
// falls back to 10 when it is unset or not positive.
QFont CLanguageConfig::Font() const {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!strFontFace.isEmpty())
        f.setFamily(strFontFace);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSize(nFontSize > 0 ? nFontSize : 10);
    return f;
}

// Returns an invalid QColor for a class that is absent; callers test isValid.
QColor CLanguageConfig::Colour(const char* colourClass) const {
    auto it = mapColours.find(QString::fromLatin1(colourClass));
    return it == mapColours.end() ? QColor() : it->second;
}

// Flattens the file into "Section.Key" entries: "[Colors]" followed by "Text=#000000" gives
// "Colors.Text" = "#000000". Keys before any section get a leading ".". Comment lines and lines
// without a key before '=' are skipped, and a later duplicate wins. A file that cannot be opened
// gives an empty map.
std::map<QString, QString> ReadIniFile(const QString& path) {
    std::map<QString, QString> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QString section;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        int eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        out[section + '.' + line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
    }
    return out;
}

CLanguageRegistry& CLanguageRegistry::Instance() {
    static CLanguageRegistry registry;
    return registry;
}

// Its keyword list includes directives, which Apply drops for the C++ lexer.
CLanguageConfig CLanguageRegistry::BuiltInC() {
    CLanguageConfig c;
    c.strName = QStringLiteral("C from Custom Resource");
    c.nLexer = LexerKind::Cpp;
    c.mapColours = {{"Text", QColor(0, 0, 0)},       {"Text Selection", QColor(192, 192, 192)},
                    {"Number", QColor(128, 0, 128)}, {"Operator", QColor(0, 0, 0)},
                    {"Comment", QColor(0, 128, 0)},  {"Keyword", QColor(0, 0, 255)},
                    {"String", QColor(128, 0, 0)}};
    c.strFontFace = QStringLiteral("Courier");
    c.nFontSize = 10;
    c.strKeywords =
        "asm auto bad_cast bad_typeid bool break case catch char class const const_cast "
        "continue default delete do double dynamic_cast else enum except explicit extern false "
        "finally float for friend goto if inline int long mutable namespace new operator private "
        "protected public register reinterpret_cast return short signed sizeof static "
        "static_cast struct switch template this throw true try type_info typedef typeid "
        "typename union unsigned using virtual void volatile while #define #elif #else #endif "
        "#error #if #ifdef #ifndef #import #include #line #pragma #undef";
    c.strWriteTo = QStringLiteral("profile");
    return c;
}

void CLanguageRegistry::Layer(CLanguageConfig& c, const std::map<QString, QString>& values) {
    for (const auto& [key, value] : values) {
        if (key.startsWith(QLatin1String("Colors."))) {
            QColor colour(value);
            if (colour.isValid())
                c.mapColours[key.mid(7)] = colour;
        } else if (key == QLatin1String("Font.Face")) {
            c.strFontFace = value;
        } else if (key == QLatin1String("Font.Size")) {
            bool ok = false;
            int size = value.toInt(&ok);
            if (ok && size > 0)
                c.nFontSize = size;
        } else if (key == QLatin1String("Keywords.Words")) {
            c.strKeywords = value.simplified().toUtf8();
        }
    }
}

// Values from the file come first and profile values override them.
CLanguageConfig CLanguageRegistry::Load(const QString& name, const QString& file, bool layered) {
    CLanguageConfig c;
    c.strName = name;
    c.strReadFrom = file;
    c.strWriteTo = layered ? QStringLiteral("profile") : file;
    Layer(c, ReadIniFile(file));
    if (layered && m_pProfile) {
        std::map<QString, QString> user;
        for (const char* key : kLayeredKeys)
            if (auto v = m_pProfile->GetString(ProfileSection(name), key))
                user[QString::fromLatin1(key)] = QString::fromStdString(*v);
        Layer(c, user);
    }
    return c;
}

// Clears the registry and rebuilds it. The entry without a file still takes profile values. The
// table's lexer kind overrides anything set by Load or BuiltInC.
void CLanguageRegistry::Register(const QString& folder, CProfile* profile) {
    m_pProfile = profile;
    m_mapConfigs.clear();
    for (const auto& r : kRegistered) {
        const QString name = QString::fromLatin1(r.name);
        CLanguageConfig c;
        if (r.file) {
            c = Load(name, folder + '/' + QString::fromLatin1(r.file), r.toProfile);
        } else {
            c = BuiltInC();
            if (m_pProfile) {
                std::map<QString, QString> user;
                for (const char* key : kLayeredKeys)
                    if (auto v = m_pProfile->GetString(ProfileSection(name), key))
                        user[QString::fromLatin1(key)] = QString::fromStdString(*v);
                Layer(c, user);
            }
        }
        c.nLexer = r.lexer;
        m_mapConfigs[name] = std::move(c);
    }
    m_default = CLanguageConfig();
    m_default.strName = QStringLiteral("Default");
}

void CLanguageRegistry::Release() {
    m_mapConfigs.clear();
    m_pProfile = nullptr;
}

// Returns a reference into the map; Register and Release clear that map, so the reference must not
// be kept across those calls.
const CLanguageConfig& CLanguageRegistry::Find(const QString& name) const {
    auto it = m_mapConfigs.find(name);
    return it == m_mapConfigs.end() ? m_default : it->second;
}

// The names come out in std::map order, sorted by QString.
std::vector<QString> CLanguageRegistry::Names() const {
    std::vector<QString> out;
    for (const auto& [name, config] : m_mapConfigs)
        out.push_back(name);
    return out;
}

// The configuration in memory changes first, even if saving then fails. Returns false for an
// unknown name, for a missing profile, or when the file cannot be written.
bool CLanguageRegistry::SetValue(const QString& name, const QString& key, const QString& value) {
    auto it = m_mapConfigs.find(name);
    if (it == m_mapConfigs.end())
        return false;
    CLanguageConfig& c = it->second;
    Layer(c, {{key, value}});
    if (c.strWriteTo == QLatin1String("profile"))
        return m_pProfile && m_pProfile->WriteString(ProfileSection(name), key.toStdString(),
                                                     value.toStdString());
    // A configuration kept in its own file: rewrite that key in place.
    QFile f(c.strWriteTo);
    QList<QByteArray> lines;
    if (f.open(QIODevice::ReadOnly))
        lines = f.readAll().split('\n');
    f.close();
    // The text before the first dot is the section and the rest is the entry: "Colors.Text
    // Selection" gives "Colors" and "Text Selection".
    const QString section = key.section('.', 0, 0);
    const QString entry = key.section('.', 1);
    QString current;
    // sectionEnd is the line after the last line seen in the target section, so a new entry lands
    // at the end of that section.
    int sectionEnd = -1;
    bool done = false;
    for (int i = 0; i < lines.size() && !done; ++i) {
        QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            current = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        if (current == section) {
            sectionEnd = i + 1;
            if (line.section('=', 0, 0).trimmed() == entry) {
                // The whole matching line is rewritten as "entry=value", which drops its original
                // spacing.
                lines[i] = (entry + '=' + value).toUtf8();
                done = true;
            }
        }
    }
    if (!done) {
        // When the section is missing, its header is appended at the end of the file with the
        // entry after it.
        if (sectionEnd < 0) {
            lines << ('[' + section + ']').toUtf8();
            sectionEnd = int(lines.size());
        }
        lines.insert(sectionEnd, (entry + '=' + value).toUtf8());
    }
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(lines.join('\n')) >= 0;
}

// The new lexer is parented to the editor. Its defaults come first, then each colour class paints
// its styles; classes without a valid colour keep the text colour.
void CLanguageRegistry::Apply(QsciScintilla& edit, const CLanguageConfig& config) {
    QsciLexer* old = edit.lexer();
    QsciLexer* lexer = nullptr;
    switch (config.nLexer) {
    case LexerKind::Cpp: {
        // Directives are coloured by the lexer's preprocessor style; the word list is the
        // plain keywords.
        QByteArray words;
        // Example: "int #define if" becomes "int if".
        for (const QByteArray& w : config.strKeywords.split(' '))
            if (!w.isEmpty() && !w.startsWith('#'))
                words += w + ' ';
        lexer = new CCppLexer(words.trimmed(), &edit);
        break;
    }
    case LexerKind::JavaScript:
        lexer = new CConfiguredLexer<QsciLexerJavaScript>(config.strKeywords, &edit);
        break;
    case LexerKind::Idl:
        lexer = new CConfiguredLexer<QsciLexerIDL>(config.strKeywords, &edit);
        break;
    case LexerKind::Html:
        // The HTML lexer matches tag and attribute names in lower case.
        lexer = new CConfiguredLexer<QsciLexerHTML>(config.strKeywords.toLower(), &edit);
        break;
    case LexerKind::VBScript:
        lexer = new CVBScriptLexer(config.strKeywords.toLower(), &edit);
        break;
    case LexerKind::None:
        break;
    }
    const QFont font = config.Font();
    const QColor text = config.Colour("Text").isValid() ? config.Colour("Text") : QColor(Qt::black);
    if (lexer) {
        lexer->setDefaultFont(font);
        // Style -1 applies the font or colour to all styles of the lexer.
        lexer->setFont(font, -1);
        lexer->setDefaultColor(text);
        lexer->setColor(text, -1);
        lexer->setDefaultPaper(Qt::white);
        lexer->setPaper(Qt::white, -1);
        for (const StyleMap& m : StylesFor(config.nLexer)) {
            QColor c = config.Colour(m.colourClass);
            if (!c.isValid())
                continue;
            for (int style : m.styles)
                lexer->setColor(c, style);
        }
        edit.setLexer(lexer);
        // Neither folding nor the evaluation of #if blocks is shown; both cost time on
        // large headers.
        edit.SendScintilla(QsciScintillaBase::SCI_SETPROPERTY, "fold", "0");
        edit.SendScintilla(QsciScintillaBase::SCI_SETPROPERTY, "lexer.cpp.track.preprocessor", "0");
        edit.SendScintilla(QsciScintillaBase::SCI_SETPROPERTY, "lexer.cpp.update.preprocessor",
                           "0");
    } else {
        edit.setLexer(nullptr);
        edit.setFont(font);
        edit.setColor(text);
        edit.setPaper(Qt::white);
    }
    // The old lexer is deleted only after the editor has switched to the new one; deleteLater
    // defers this to the event loop.
    if (old && old != lexer)
        old->deleteLater();
    QColor selection = config.Colour("Text Selection");
    edit.setSelectionBackgroundColor(selection.isValid() ? selection : QColor(192, 192, 192));
    edit.setMarginsFont(font);
}

// The extension is taken with its dot and lowercased, so "Main.CPP" gives ".cpp". "Default" is
// returned when the name has no dot, there is no application, or the extension has no mapping.
QString ConfigurationForPath(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf('.');
    if (dot < 0 || !TheApp())
        return QStringLiteral("Default");
    std::string ext = ToLowerAscii(name.mid(dot).toStdString());
    std::string config = TheApp()->LanguageForExtension(ext);
    return config.empty() ? QStringLiteral("Default") : QString::fromStdString(config);
}

} // namespace tolvane::gui
