#include "htmlgen/SearchIndex.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "htmlgen/FileNames.h"
#include "htmlgen/LocalTexts.h"
#include "htmlgen/PageCommon.h"
#include "htmlgen/PhraseTables.h"
#include "model/WorkSpaceObj.h"
#include "platform/Codes.h"

namespace tolvane {

namespace {

bool IsDoubleByteLanguage(int language) {
    return language != LANGUAGE_ENG;
}

bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

// A byte the GBK and Big5 decoders of browsers take as the second half of a character
// after a lead byte; anything else stands on its own (so a quote after a stray lead byte
// is still a quote, and must still be escaped).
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

// Inside a string literal of the script. Control characters would break the lines and
// fields of the index: they become blanks.
void AppendScriptText(std::string& out, const std::string& text, bool doubleByte) {
    for (size_t i = 0; i < text.size();) {
        size_t n = CharLength(text, i, doubleByte);
        if (n == 2) {
            out.append(text, i, 2); // a trail byte may be a backslash: it is no escape
        } else {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if (c == '\\' || c == '"')
                out += '\\', out += static_cast<char>(c);
            else if (c < 0x20)
                out += ' ';
            else
                out += static_cast<char>(c);
        }
        i += n;
    }
}

std::string Base36(size_t n) {
    std::string s;
    do {
        s += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
        n /= 36;
    } while (n);
    std::reverse(s.begin(), s.end());
    return s;
}

// ASCII letters folded; the page folds the rest itself, so this only orders the lines.
std::string Folded(const std::string& s) {
    std::string f = s;
    for (char& c : f)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return f;
}

struct Entry {
    char kind; // 'c', 'f' or 'v'
    size_t cls;
    std::string name;
    std::string file; // the page's file name when it is not the name itself
    std::string before;
    std::string parameters;
    size_t description;
    std::string folded;
};

class CIndexBuilder {
public:
    CIndexBuilder(const CWorkSpaceObj& ws, int language) : m_ws(ws), m_nLanguage(language) {
        m_lstDescriptions.emplace_back();
        m_descriptionIds.emplace(std::string(), 0);
    }

    std::string Build() {
        for (const auto& cls : m_ws.m_lstClasses)
            if (HasClassFolder(cls->m_strClassName))
                AddClass(*cls);
        std::vector<const Entry*> sorted;
        sorted.reserve(m_lstEntries.size());
        for (const Entry& e : m_lstEntries)
            sorted.push_back(&e);
        auto kindRank = [](char k) { return k == 'c' ? 0 : k == 'f' ? 1 : 2; };
        std::stable_sort(sorted.begin(), sorted.end(), [&](const Entry* a, const Entry* b) {
            if (a->folded != b->folded)
                return a->folded < b->folded;
            if (a->kind != b->kind)
                return kindRank(a->kind) < kindRank(b->kind);
            return m_lstClassNames[a->cls] < m_lstClassNames[b->cls];
        });
        return Script(sorted);
    }

private:
    size_t Description(const std::string& text) {
        std::string first = FirstSentence(text, m_nLanguage);
        auto [it, fresh] = m_descriptionIds.emplace(first, m_lstDescriptions.size());
        if (fresh)
            m_lstDescriptions.push_back(std::move(first));
        return it->second;
    }

    // A page listed again (same-named classes share their pages) takes the earlier one's
    // place: the later class writes the page.
    void Add(const std::string& path, Entry entry) {
        auto [it, fresh] = m_entryAt.emplace(path, m_lstEntries.size());
        entry.folded = Folded(entry.name);
        if (fresh)
            m_lstEntries.push_back(std::move(entry));
        else
            m_lstEntries[it->second] = std::move(entry);
    }

    size_t ClassNumber(const CFileObj& cls) {
        const std::string page = ClassPagePath(std::string(), cls.m_strClassName);
        auto [it, fresh] = m_classAt.emplace(page, m_lstClassNames.size());
        if (fresh) {
            m_lstClassNames.push_back(cls.m_strClassName);
            m_lstClassPages.push_back(page);
        }
        return it->second;
    }

    void AddClass(const CFileObj& cls) {
        const size_t number = ClassNumber(cls);
        const std::string& name = cls.m_strClassName;
        std::string bases;
        for (const std::string& base : cls.m_lstBaseClasses)
            bases += (bases.empty() ? "" : ", ") + base;
        Add(m_lstClassPages[number], {'c', number, name, std::string(), bases, std::string(),
                                      Description(cls.m_strComment), std::string()});
        for (const auto& var : cls.m_lstVariables) {
            if (!IsVariableDocumented(m_ws, *var))
                continue;
            std::string before = var->m_bStatic ? "static " + var->m_strType : var->m_strType;
            const std::string& comment = var->m_strComment;
            Add(MemberVariablePagePath(std::string(), name, var->m_strPageName),
                {'v', number, var->m_strName, FileName(*var), before, std::string(),
                 Description(comment.empty() ? FindTypePhrase(m_nLanguage, PhraseForm::ClassPage,
                                                              var->m_strType)
                                             : comment),
                 std::string()});
        }
        for (const auto& fn : cls.m_lstFunctions) {
            if (!IsFunctionDocumented(m_ws, *fn))
                continue;
            std::string before;
            if (fn->m_bVirtual)
                before += "virtual ";
            if (fn->m_bStatic)
                before += "static ";
            before += fn->m_strReturnType;
            std::string parameters;
            for (const std::string& p : fn->m_lstParameters)
                parameters += (parameters.empty() ? "" : ", ") + p;
            const std::string& comment = fn->m_strComment;
            Add(MemberFunctionPagePath(std::string(), name, fn->m_strPageName),
                {'f', number, fn->m_strName, FileName(*fn), before, parameters,
                 Description(comment.empty() ? FindRemarkPhrase(m_nLanguage, PhraseForm::ClassPage,
                                                                fn->m_strName, name)
                                             : comment),
                 std::string()});
        }
    }

    template <class Member> std::string FileName(const Member& m) {
        std::string file = SanitizeFileName(m.m_strPageName);
        return file == m.m_strName ? std::string() : file;
    }

    std::string Script(const std::vector<const Entry*>& sorted) {
        const bool dbcs = IsDoubleByteLanguage(m_nLanguage);
        std::string out = "// The search page's index of this documentation; written by "
                          "Tolvane with the pages.\nvar TolvaneSearchIndex = {\n";
        auto lines = [&](const char* member, size_t count, auto&& line) {
            out += member;
            out += ": \"";
            for (size_t i = 0; i < count; ++i) {
                if (i)
                    out += "\\n";
                line(i);
            }
            out += "\",\n";
        };
        auto text = [&](const std::string& s) { AppendScriptText(out, s, dbcs); };
        lines("c", m_lstClassNames.size(), [&](size_t i) { text(m_lstClassNames[i]); });
        lines("p", m_lstClassPages.size(), [&](size_t i) { text(m_lstClassPages[i]); });
        lines("n", sorted.size(), [&](size_t i) { text(sorted[i]->name); });
        auto numbers = [&](const char* member, auto&& number) {
            out += member;
            out += ": \"";
            for (size_t i = 0; i < sorted.size(); ++i) {
                if (i)
                    out += ',';
                out += Base36(number(*sorted[i]));
            }
            out += "\",\n";
        };
        numbers("k", [](const Entry& e) { return e.cls; });
        numbers("s", [](const Entry& e) { return e.description; });
        lines("e", sorted.size(), [&](size_t i) {
            const Entry& e = *sorted[i];
            out += e.kind;
            out += "\\t";
            text(e.file);
            out += "\\t";
            text(e.before);
            out += "\\t";
            text(e.parameters);
        });
        lines("d", m_lstDescriptions.size(), [&](size_t i) { text(m_lstDescriptions[i]); });
        out.resize(out.size() - 2); // the last member takes no comma
        out += "\n};\n";
        return out;
    }

    const CWorkSpaceObj& m_ws;
    int m_nLanguage;
    std::vector<Entry> m_lstEntries;
    std::unordered_map<std::string, size_t> m_entryAt;
    std::vector<std::string> m_lstClassNames;
    std::vector<std::string> m_lstClassPages;
    std::unordered_map<std::string, size_t> m_classAt;
    std::vector<std::string> m_lstDescriptions;
    std::unordered_map<std::string, size_t> m_descriptionIds;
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

std::string BuildSearchIndexScript(const CWorkSpaceObj& ws, int language) {
    return CIndexBuilder(ws, language).Build();
}

} // namespace tolvane
