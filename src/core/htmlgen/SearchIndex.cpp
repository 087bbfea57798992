#include "htmlgen/SearchIndex.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "htmlgen/ApiPages.h"
#include "htmlgen/DocCommentHtml.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/LocalTexts.h"
#include "htmlgen/PageCommon.h"
#include "htmlgen/PhraseTables.h"
#include "model/WorkSpaceObj.h"
#include "platform/Codes.h"
#include "platform/Encoding.h"

namespace tolvane {

namespace {

bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

// A byte the GBK and Big5 decoders of browsers take as the second half of a character
// after a lead byte.
bool IsTrailByte(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// The length of the character at `i`: 2 for a lead and trail byte in a Chinese code page.
size_t CharLength(const std::string& s, size_t i, bool doubleByte) {
    if (doubleByte && IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
        IsTrailByte(static_cast<unsigned char>(s[i + 1])))
        return 2;
    return 1;
}

const std::string& IdeographicFullStop(int language) {
    static const std::string gb = EncodeFixedText("\xE3\x80\x82", kPageCodeGb2312);
    static const std::string big5 = EncodeFixedText("\xE3\x80\x82", kPageCodeBig5);
    return language == LANGUAGE_GB5 ? big5 : gb;
}

// Between the lines of a list, and between the fields of a line: control characters as
// they are, which a string literal may hold and which V8 reads faster than escapes. No text
// of the index holds one.
constexpr char kLineBreak = '\x1F';

// Inside a string literal of the script, as pure ASCII: every other character is decoded
// from the page's code page as the browser decodes it and written as "\uXXXX". A script in
// the code page itself would let a lead byte take the backslash of an escape as its second
// half and end the string. Control characters would break the lines and fields of the index:
// they become blanks.
class CScriptText {
public:
    explicit CScriptText(int language) : m_nLanguage(language) {
        if (language != LANGUAGE_ENG)
            m_pairs.assign(0x10000, kUnknown);
    }

    void Append(std::string& out, const std::string& text) {
        const size_t size = text.size();
        size_t i = 0, run = 0; // bytes from `run` to `i` are plain ASCII copied as they are
        while (i < size) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"' && c != '<') {
                ++i;
                continue;
            }
            out.append(text, run, i - run);
            if (c < 0x80) {
                if (c == '\\' || c == '"')
                    out += '\\', out += static_cast<char>(c);
                else if (c == '<')
                    out += "\\x3C"; // no "<!--" or "</script" even for a parser that looks
                else
                    out += ' ';
                ++i;
            } else if (m_nLanguage == LANGUAGE_ENG) {
                Code(out, Windows1252(c));
                ++i;
            } else {
                i += DoubleByte(out, text, i);
            }
            run = i;
        }
        out.append(text, run, i - run);
    }

private:
    static constexpr uint32_t kUnknown = 0xFFFFFFFF, kInvalid = 0xFFFFFFFE,
                              kReplacement = 0xFFFD;

    static void Unit(std::string& out, uint32_t u) {
        static const char kHex[] = "0123456789abcdef";
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(u >> shift) & 15];
    }
    static void Code(std::string& out, uint32_t code) {
        if (code < 0x20)
            out += ' ';
        else if (code < 0x10000)
            Unit(out, code);
        else
            Unit(out, 0xD800 + ((code - 0x10000) >> 10)), Unit(out, 0xDC00 + (code & 0x3FF));
    }

    // The code points `bytes` decode to in the page's code page; empty when they are no
    // character of it.
    std::u32string Decode(std::string_view bytes) const {
        const char* codePage = m_nLanguage == LANGUAGE_GB5 ? "BIG5-HKSCS"
                               : m_nLanguage == LANGUAGE_ENG ? "CP1252"
                                                             : "GB18030";
        std::optional<std::string> utf32 = ConvertEncoding(bytes, codePage, "UTF-32LE");
        if (!utf32 && m_nLanguage == LANGUAGE_GB5) // the Big5 of the project's own iconv name
            utf32 = ConvertEncoding(bytes, kCodePageTraditional, "UTF-32LE");
        std::u32string codes;
        if (utf32)
            for (size_t at = 0; at + 4 <= utf32->size(); at += 4) {
                const auto* b = reinterpret_cast<const unsigned char*>(utf32->data() + at);
                codes += static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24);
            }
        return codes;
    }

    // windows-1252, which browsers read for "iso-8859-1"; its five gaps stand for themselves.
    uint32_t Windows1252(unsigned char c) {
        if (c >= 0xA0)
            return c;
        if (!m_high[c - 0x80]) {
            const std::u32string codes = Decode(std::string(1, static_cast<char>(c)));
            m_high[c - 0x80] = codes.size() == 1 ? codes[0] : c;
        }
        return m_high[c - 0x80];
    }

    // The character at `i` (a byte of 0x80 or more) in a Chinese page; returns the bytes taken.
    // As browsers decode: a lead byte with no valid second byte is U+FFFD, and an ASCII byte
    // after it stands for itself.
    size_t DoubleByte(std::string& out, const std::string& text, size_t i) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead == 0x80 && m_nLanguage != LANGUAGE_GB5) {
            Code(out, 0x20AC);
            return 1;
        }
        if (lead < 0x81 || lead == 0xFF || i + 1 == text.size()) {
            Code(out, kReplacement);
            return 1;
        }
        const unsigned char trail = static_cast<unsigned char>(text[i + 1]);
        // GB18030's four-byte characters: a digit after the lead byte.
        if (m_nLanguage != LANGUAGE_GB5 && trail >= 0x30 && trail <= 0x39) {
            if (i + 3 < text.size()) {
                const std::u32string codes = Decode(std::string_view(text).substr(i, 4));
                if (codes.size() == 1) {
                    Code(out, codes[0]);
                    return 4;
                }
            }
            Code(out, kReplacement);
            return 1;
        }
        uint32_t& known = m_pairs[lead << 8 | trail];
        if (known == kUnknown) {
            const std::u32string codes = Decode(std::string_view(text).substr(i, 2));
            known = codes.size() == 1 ? codes[0] : codes.empty() ? kInvalid : kUnknown;
            if (codes.size() > 1) { // a Big5 pair for a letter and a combining mark
                for (char32_t code : codes)
                    Code(out, code);
                return 2;
            }
        }
        if (known == kInvalid) {
            Code(out, kReplacement);
            return trail < 0x80 ? 1 : 2;
        }
        Code(out, known);
        return 2;
    }

    int m_nLanguage;
    uint32_t m_high[0x20] = {};
    std::vector<uint32_t> m_pairs; // by lead and trail byte: code point, kUnknown or kInvalid
};

// `n` in base 36, at least `width` digits.
std::string Base36(size_t n, size_t width = 1) {
    std::string s;
    do {
        s += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
        n /= 36;
    } while (n || s.size() < width);
    std::reverse(s.begin(), s.end());
    return s;
}

// The digits every number below `count` needs in base 36.
size_t Base36Width(size_t count) {
    size_t width = 1;
    for (size_t limit = 36; limit < count; limit *= 36)
        ++width;
    return width;
}

// The first eight bytes of a name, ASCII letters folded, as one number in byte order.
uint64_t FoldedPrefix(const std::string& s) {
    uint64_t key = 0;
    for (size_t i = 0; i < 8; ++i) {
        unsigned char c = i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        key = key << 8 | c;
    }
    return key;
}

// One page of the index. The texts stay in the records until the script is written.
struct Entry {
    char kind; // 'c', 'f' or 'v'; of a clang build also 'n', 'g', 'e', 'a', 'w' or 'm'
    uint32_t cls;
    uint32_t description;
    const CFileObj* pClass;
    const CMemberFunctionObj* pFunction;
    const CVariableObj* pVariable;
    // What a library declares outside classes: the record, and its name when it is not the
    // record's own (a namespace's qualified name, an enum's page name).
    const CApiEntityObj* pApi = nullptr;
    const std::string* pName = nullptr;
    const std::string& Name() const {
        return pName       ? *pName
               : pApi      ? pApi->m_strName
               : pFunction ? pFunction->m_strName
               : pVariable ? pVariable->m_strName
                           : pClass->m_strClassName;
    }
};

// The page's file name when it is not the member's name itself (overloads, and names with
// characters a file name cannot hold); empty otherwise.
template <class Member> std::string FileNameIfOther(const Member& m) {
    if (m.m_strPageName == m.m_strName && !NeedsSanitizing(m.m_strName))
        return std::string();
    std::string file = SanitizeFileName(m.m_strPageName);
    return file == m.m_strName ? std::string() : file;
}

class CIndexBuilder {
public:
    CIndexBuilder(const CWorkSpaceObj& ws, int language)
        : m_ws(ws), m_nLanguage(language), m_text(language) {
        m_lstDescriptions.emplace_back();
        m_descriptionIds.emplace(std::string(), 0);
    }

    CSearchIndexScripts Build() {
        size_t members = 0;
        std::unordered_map<std::string, int> folders;
        for (const auto& cls : m_ws.m_lstClasses) {
            members += 1 + cls->m_lstFunctions.size() + cls->m_lstVariables.size();
            if (HasClassFolder(cls->m_strClassName))
                ++folders[ClassFolderName(cls->m_strClassName)];
        }
        m_lstEntries.reserve(members);
        m_rawIds.reserve(4096);
        for (const auto& cls : m_ws.m_lstClasses)
            if (HasClassFolder(cls->m_strClassName))
                AddClass(*cls, folders[ClassFolderName(cls->m_strClassName)] > 1);
        if (ShowsApiPages(m_ws))
            AddApiRecords();
        // Sorted by the folded names, kept side by side in one buffer: the names themselves
        // lie all over memory. The first eight bytes, as one number, settle most comparisons.
        struct Key {
            uint64_t prefix;
            uint32_t index;
            uint32_t at, size; // the folded name in `folded`
        };
        std::vector<Key> keys;
        keys.reserve(m_lstEntries.size());
        std::string folded;
        for (uint32_t i = 0; i < m_lstEntries.size(); ++i) {
            if (!m_lstEntries[i].kind)
                continue;
            const std::string& name = m_lstEntries[i].Name();
            const uint32_t at = static_cast<uint32_t>(folded.size());
            for (char c : name)
                folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            keys.push_back({FoldedPrefix(name), i, at, static_cast<uint32_t>(name.size())});
        }
        auto kindRank = [](char k) {
            const char* order = "cnfgveawm";
            const char* at = std::char_traits<char>::find(order, 9, k);
            return at ? at - order : 9;
        };
        std::sort(keys.begin(), keys.end(), [&](const Key& x, const Key& y) {
            if (x.prefix != y.prefix)
                return x.prefix < y.prefix;
            if (int c = std::string_view(folded)
                            .substr(x.at, x.size)
                            .compare(std::string_view(folded).substr(y.at, y.size)))
                return c < 0;
            const Entry& a = m_lstEntries[x.index];
            const Entry& b = m_lstEntries[y.index];
            if (a.kind != b.kind)
                return kindRank(a.kind) < kindRank(b.kind);
            if (int c = m_lstClassNames[a.cls]->compare(*m_lstClassNames[b.cls]))
                return c < 0;
            return x.index < y.index;
        });
        std::vector<const Entry*> sorted;
        sorted.reserve(keys.size());
        for (const Key& k : keys)
            sorted.push_back(&m_lstEntries[k.index]);
        return Scripts(sorted);
    }

private:
    uint32_t Description(const std::string& text) {
        // Generated phrases repeat: each distinct text is made plain once.
        auto raw = m_rawIds.find(text);
        if (raw != m_rawIds.end())
            return raw->second;
        std::string first = FirstSentence(text, m_nLanguage);
        auto [it, fresh] = m_descriptionIds.emplace(first, m_lstDescriptions.size());
        if (fresh)
            m_lstDescriptions.push_back(std::move(first));
        m_rawIds.emplace(text, it->second);
        return it->second;
    }

    // With documentation comments, a description is the author's brief as plain text.
    uint32_t BriefDescription(const std::string& docComment, const std::string& comment) {
        const CDocComment doc = RecordDoc(docComment, comment, m_nLanguage);
        const CDocText& brief = !doc.m_brief.empty() || doc.m_details.empty()
                                    ? doc.m_brief
                                    : CDocText{doc.m_details.front()};
        if (brief.empty())
            return 0;
        std::string text = DocPlainText(brief, IsDoubleByteLanguage(m_nLanguage));
        auto [it, fresh] = m_descriptionIds.emplace(text, m_lstDescriptions.size());
        if (fresh)
            m_lstDescriptions.push_back(std::move(text));
        return it->second;
    }

    uint32_t ClassDescription(const CFileObj& cls) {
        if (!m_ws.m_bDocComments)
            return Description(cls.m_strComment);
        return BriefDescription(cls.m_strDocComment, cls.m_strComment);
    }

    template <class Phrase>
    uint32_t MemberDescription(const std::string& docComment, const std::string& comment,
                               Phrase phrase) {
        const uint32_t brief = BriefDescription(docComment, comment);
        return brief != 0 ? brief : Description(phrase());
    }

    // Classes that share a folder share their pages: the later class's entry takes the
    // earlier one's place, as the later class writes the page. Other pages are unique.
    void Add(const Entry& entry, const std::string* sharedPath) {
        if (sharedPath) {
            auto [it, fresh] = m_sharedAt.emplace(*sharedPath, m_lstEntries.size());
            if (!fresh) {
                m_lstEntries[it->second].kind = 0; // left out
                it->second = m_lstEntries.size();
            }
        }
        m_lstEntries.push_back(entry);
    }

    uint32_t ClassNumber(const CFileObj& cls) {
        std::string page = ClassPagePath(std::string(), cls.m_strClassName);
        auto [it, fresh] = m_classAt.emplace(page, m_lstClassNames.size());
        if (fresh) {
            m_lstClassNames.push_back(&cls.m_strClassName);
            m_lstClassPages.push_back(std::move(page));
        }
        return static_cast<uint32_t>(it->second);
    }

    void AddClass(const CFileObj& cls, bool sharesFolder) {
        const uint32_t number = ClassNumber(cls);
        const std::string& name = cls.m_strClassName;
        std::string path;
        const std::string* shared = sharesFolder ? &path : nullptr;
        if (sharesFolder)
            path = m_lstClassPages[number];
        Add({'c', number, ClassDescription(cls), &cls, nullptr, nullptr}, shared);
        for (const auto& var : cls.m_lstVariables) {
            if (!IsVariableDocumented(m_ws, *var))
                continue;
            if (sharesFolder)
                path = MemberVariablePagePath(std::string(), name, var->m_strPageName);
            if (m_ws.m_bDocComments) {
                Add({'v', number,
                     MemberDescription(var->m_strDocComment, var->m_strComment, [&] {
                         return FindTypePhrase(m_nLanguage, PhraseForm::ClassPage, var->m_strType);
                     }),
                     &cls, nullptr, var.get()},
                    shared);
                continue;
            }
            const std::string& comment = var->m_strComment;
            Add({'v', number,
                 Description(comment.empty() ? FindTypePhrase(m_nLanguage, PhraseForm::ClassPage,
                                                              var->m_strType)
                                             : comment),
                 &cls, nullptr, var.get()},
                shared);
        }
        for (const auto& fn : cls.m_lstFunctions) {
            if (!IsFunctionDocumented(m_ws, *fn))
                continue;
            if (sharesFolder)
                path = MemberFunctionPagePath(std::string(), name, fn->m_strPageName);
            if (m_ws.m_bDocComments) {
                Add({'f', number,
                     MemberDescription(fn->m_strDocComment, fn->m_strComment, [&] {
                         return FindRemarkPhrase(m_nLanguage, PhraseForm::ClassPage, fn->m_strName,
                                                 name);
                     }),
                     &cls, fn.get(), nullptr},
                    shared);
                continue;
            }
            const std::string& comment = fn->m_strComment;
            Add({'f', number,
                 Description(comment.empty() ? FindRemarkPhrase(m_nLanguage, PhraseForm::ClassPage,
                                                                fn->m_strName, name)
                                             : comment),
                 &cls, fn.get(), nullptr},
                shared);
        }
    }

    // A namespace's page stands in the class list for what it holds; the macros page for
    // the macros.
    uint32_t ScopeNumber(const std::string& name, const std::string& page) {
        auto [it, fresh] = m_classAt.emplace(page, m_lstClassNames.size());
        if (fresh) {
            m_lstScopeNames.push_back(name);
            m_lstClassNames.push_back(&m_lstScopeNames.back());
            m_lstClassPages.push_back(page);
        }
        return static_cast<uint32_t>(it->second);
    }

    uint32_t ApiDescription(const CApiEntityObj& e) {
        if (m_ws.m_bDocComments)
            return BriefDescription(e.m_strDocComment, e.m_strComment);
        return Description(e.m_strComment);
    }

    uint32_t NamespaceNumber(const std::string& ns) {
        return ScopeNumber(ns, NamespacePagePath(ns));
    }

    void AddApiRecords() {
        const CApiRecords& api = m_ws.m_apiRecords;
        auto add = [&](char kind, uint32_t scope, const CApiEntityObj& e,
                       const std::string* name = nullptr) {
            Entry entry{kind, scope, ApiDescription(e), nullptr, nullptr, nullptr};
            entry.pApi = &e;
            entry.pName = name;
            m_lstEntries.push_back(entry);
        };
        for (const auto& ns : api.m_lstNamespaces)
            add('n', NamespaceNumber(ns->m_strQualifiedName), *ns, &ns->m_strQualifiedName);
        for (const auto& fn : api.m_lstFunctions)
            add('g', NamespaceNumber(fn->m_strNamespace), *fn);
        m_enumPages = EnumPageNames(m_ws);
        for (const auto& en : api.m_lstEnums)
            add('e', NamespaceNumber(en->m_strNamespace), *en, &m_enumPages.at(en.get()));
        for (const auto& al : api.m_lstTypeAliases)
            add('a', NamespaceNumber(al->m_strNamespace), *al);
        for (const auto& var : api.m_lstVariables)
            add('w', NamespaceNumber(var->m_strNamespace), *var);
        if (!api.m_lstMacros.empty()) {
            const uint32_t macros = ScopeNumber(std::string(), kMacrosPage);
            for (const auto& m : api.m_lstMacros)
                add('m', macros, *m);
        }
    }

    void Text(std::string& out, const std::string& s) { m_text.Append(out, s); }

    template <class Line>
    void Lines(std::string& out, const char* member, size_t count, Line&& line) {
        out += member;
        out += ": \"";
        for (size_t i = 0; i < count; ++i) {
            if (i)
                out += kLineBreak;
            line(i);
        }
        out += "\",\n";
    }

    // One number per entry, each `width` digits, nothing between them.
    template <class Number>
    void Numbers(std::string& out, const char* member, const std::vector<const Entry*>& sorted,
                 size_t width, Number&& number) {
        out += member;
        out += ": \"";
        for (const Entry* e : sorted)
            out += Base36(number(*e), width);
        out += "\",\n";
    }

    // A function's return type, a tab, its parameters.
    void Signature(std::string& out, const std::string& returnType, const StringList& params) {
        Text(out, returnType);
        out += '\t';
        for (size_t i = 0; i < params.size(); ++i) {
            if (i)
                out += ", ";
            Text(out, params[i]);
        }
    }

    // What the declaration shows before the name, and the parameters.
    void Declaration(std::string& out, const Entry& e) {
        if (e.pApi && e.kind == 'g') {
            const auto& fn = static_cast<const CFunctionObj&>(*e.pApi);
            Signature(out, fn.m_strReturnType, fn.m_lstParameters);
        } else if (e.pApi) {
            Text(out, e.pApi->m_strDeclaration);
            out += '\t';
        } else if (e.pFunction) {
            const CMemberFunctionObj& fn = *e.pFunction;
            if (fn.m_bVirtual)
                out += "virtual ";
            if (fn.m_bStatic)
                out += "static ";
            Signature(out, fn.m_strReturnType, fn.m_lstParameters);
        } else if (e.pVariable) {
            const CVariableObj& var = *e.pVariable;
            if (var.m_bStatic)
                out += "static ";
            Text(out, var.m_strType);
            out += '\t';
        } else {
            const StringList& bases = e.pClass->m_lstBaseClasses;
            for (size_t i = 0; i < bases.size(); ++i) {
                if (i)
                    out += ", ";
                Text(out, bases[i]);
            }
            out += '\t';
        }
    }

    static void End(std::string& out) {
        out.resize(out.size() - 2); // the last member takes no comma
        out += "\n};\n";
    }

    CSearchIndexScripts Scripts(const std::vector<const Entry*>& sorted) {
        CSearchIndexScripts scripts;
        std::string& names = scripts.m_strNames;
        names.reserve(24 * sorted.size() + 64 * m_lstClassNames.size() + 4096);
        names = "// The search page's index of this documentation; written by "
                "Tolvane with the pages.\nvar TolvaneSearchIndex = {\n";
        const size_t classWidth = Base36Width(m_lstClassNames.size());
        names += "w: " + std::to_string(classWidth) + ",\n";
        Lines(names, "c", m_lstClassNames.size(),
              [&](size_t i) { Text(names, *m_lstClassNames[i]); });
        Lines(names, "p", m_lstClassPages.size(), [&](size_t i) {
            const std::string& name = *m_lstClassNames[i];
            if (m_lstClassPages[i] != name + "/" + name + ".htm")
                Text(names, m_lstClassPages[i]);
        });
        // Most names are the one before again (overloads, and members of the same name in
        // many classes): those lines stay empty, which halves the list the page waits for.
        Lines(names, "n", sorted.size(), [&](size_t i) {
            if (!i || sorted[i]->Name() != sorted[i - 1]->Name())
                Text(names, sorted[i]->Name());
        });
        Numbers(names, "k", sorted, classWidth, [](const Entry& e) { return e.cls; });
        names += "t: \"";
        for (const Entry* e : sorted)
            names += e->kind;
        names += "\",\nf: \"";
        bool first = true;
        for (size_t i = 0; i < sorted.size(); ++i) {
            const Entry& e = *sorted[i];
            const std::string file =
                e.kind == 'g' ? FileNameIfOther(static_cast<const CFunctionObj&>(*e.pApi))
                : e.kind == 'e' ? (NeedsSanitizing(e.Name()) ? SanitizeFileName(e.Name())
                                                             : std::string())
                : e.pFunction   ? FileNameIfOther(*e.pFunction)
                : e.pVariable   ? FileNameIfOther(*e.pVariable)
                                : std::string();
            if (file.empty())
                continue;
            if (!first)
                names += kLineBreak;
            first = false;
            names += Base36(i);
            names += '\t';
            const std::string& name = e.Name();
            if (file.compare(0, name.size(), name) == 0) {
                Text(names, file.substr(name.size()));
            } else {
                names += '\t';
                Text(names, file);
            }
        }
        names += "\",\n";
        End(names);

        std::string& details = scripts.m_strDetails;
        details.reserve(72 * sorted.size() + 64 * m_lstDescriptions.size() + 4096);
        details =
            "// The search page's index of this documentation, its declarations and "
            "descriptions; written by Tolvane with the pages.\nvar TolvaneSearchDetails = {\n";
        const size_t descriptionWidth = Base36Width(m_lstDescriptions.size());
        details += "w: " + std::to_string(descriptionWidth) + ",\n";
        Numbers(details, "s", sorted, descriptionWidth,
                [](const Entry& e) { return e.description; });
        Lines(details, "e", sorted.size(), [&](size_t i) { Declaration(details, *sorted[i]); });
        Lines(details, "d", m_lstDescriptions.size(),
              [&](size_t i) { Text(details, m_lstDescriptions[i]); });
        End(details);
        return scripts;
    }

    const CWorkSpaceObj& m_ws;
    int m_nLanguage;
    CScriptText m_text;
    std::vector<Entry> m_lstEntries;
    std::unordered_map<std::string, size_t> m_sharedAt;
    std::vector<const std::string*> m_lstClassNames;
    std::deque<std::string> m_lstScopeNames; // names of the namespaces' entries there
    std::unordered_map<const CEnumObj*, std::string> m_enumPages;
    std::vector<std::string> m_lstClassPages;
    std::unordered_map<std::string, size_t> m_classAt;
    std::vector<std::string> m_lstDescriptions;
    std::unordered_map<std::string, uint32_t> m_descriptionIds;
    std::unordered_map<std::string, uint32_t> m_rawIds;
};

} // namespace

std::string FirstSentence(const std::string& text, int language, size_t limit) {
    const bool dbcs = IsDoubleByteLanguage(language);
    const std::string* stop = dbcs ? &IdeographicFullStop(language) : nullptr;
    // Tags out, entities and white space plain.
    std::string plain;
    bool blank = false;
    for (size_t i = 0; i < text.size();) {
        size_t n = CharLength(text, i, dbcs);
        char c = text[i];
        if (n == 1 && c == '<') {
            size_t end = text.find('>', i);
            if (end != std::string::npos) {
                i = end + 1;
                blank = true; // a tag such as <p> parts words
                continue;
            }
        }
        if (n == 1 && c == '&') {
            static const std::pair<const char*, char> kEntities[] = {
                {"&amp;", '&'},  {"&lt;", '<'},   {"&gt;", '>'},
                {"&quot;", '"'}, {"&nbsp;", ' '}, {"&#39;", '\''}};
            bool found = false;
            for (auto [entity, plainChar] : kEntities)
                if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                    i += std::char_traits<char>::length(entity);
                    if (plainChar == ' ')
                        blank = true;
                    else
                        plain += (blank && !plain.empty() ? " " : ""), plain += plainChar,
                            blank = false;
                    found = true;
                    break;
                }
            if (found)
                continue;
        }
        if (n == 1 && static_cast<unsigned char>(c) <= ' ') {
            blank = true;
            ++i;
            continue;
        }
        if (blank && !plain.empty())
            plain += ' ';
        blank = false;
        plain.append(text, i, n);
        i += n;
    }
    // The first sentence, and no more than `limit` bytes of it.
    size_t cut = plain.size();
    for (size_t i = 0; i < plain.size();) {
        size_t n = CharLength(plain, i, dbcs);
        if (n == 1 && plain[i] == '.' && (i + 1 == plain.size() || plain[i + 1] == ' ')) {
            cut = i + 1;
            break;
        }
        if (stop && n == 2 && plain.compare(i, 2, *stop) == 0) {
            cut = i + 2;
            break;
        }
        i += n;
    }
    if (cut > limit) {
        size_t end = 0;
        for (size_t i = 0; i < plain.size();) {
            size_t n = CharLength(plain, i, dbcs);
            if (i + n > limit)
                break;
            i += n;
            end = i;
        }
        return plain.substr(0, end) + "...";
    }
    return plain.substr(0, cut);
}

CSearchIndexScripts BuildSearchIndexScripts(const CWorkSpaceObj& ws, int language) {
    return CIndexBuilder(ws, language).Build();
}

} // namespace tolvane
