/*
 * Maps the setting names a user types to the project file's members and converts values both ways.
 * MakeSettings builds the table once, and PlainSettings keeps it in a function-local static that
 * FindPlainSetting and PlainSettingsHelp read. ParsePlainNumber turns a typed value into the int a
 * member stores, and PlainJsonValue reads a member back as JSON in the same words and forms.
 * ClosestName suggests the nearest name for a mistyped one by edit distance, and the help text is
 * wrapped to 79 columns.
 */
#include "PlainSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "Command.h"
#include "platform/Codes.h"
#include "platform/Encoding.h"

namespace tolvane::cli {

namespace {

using P = PlainSetting;

// The order of the entries is the order in which help and show list them. Filter entries have an
// empty member, and PlainSettingsHelp skips them.
std::vector<PlainSetting> MakeSettings() {
    const std::vector<std::pair<const char*, int>> languages = {
        {"eng", LANGUAGE_ENG}, {"chs", LANGUAGE_CHS}, {"gb5", LANGUAGE_GB5}};
    const std::vector<std::pair<const char*, int>> imageTypes = {{"jpg", IMAGE_JPEG},
                                                                 {"bmp", IMAGE_BMP}};
    const char* filterWhat = "not kept in the project file: see below";
    // The Number entries pass an empty choices list before their low and high bounds, because
    // aggregate initialisation follows the field order. The upper bound of component is the
    // largest int, so the cast in ParsePlainNumber cannot overflow.
    return {
        {"title", "m_strTitle", P::Text, "TEXT",
         "project title, on the index and chart pages; the default help title"},
        {"description", "m_strDescription", P::Text, "TEXT",
         "project description, on the index page"},
        {"language", "m_nLanguage", P::Choice, nullptr,
         "language of the documentation, eng English, chs Simplified Chinese (GB2312), gb5 "
         "Traditional Chinese (Big5); it also decides the code page of the texts",
         languages},
        {"image-type", "m_nImageType", P::Choice, nullptr, "file type of the chart images",
         imageTypes},
        {"author", "m_strAuthor", P::Text, "TEXT", "owner data"},
        {"department", "m_strDepartment", P::Text, "TEXT", "owner data"},
        {"company", "m_strCompany", P::Text, "TEXT", "owner data, on the index page"},
        {"email", "m_strEMail", P::Text, "TEXT", "owner data, on the index page"},
        {"url", "m_strURL", P::Text, "TEXT", "owner data, on the index page"},
        {"copyright", "m_strCopyright", P::Text, "TEXT", "owner data"},
        {"background", "m_clrBackground", P::Colour, "#RRGGBB", "background of the charts"},
        {"base-class-box", "m_clrBaseClass", P::Colour, "#RRGGBB",
         "fill of the root class boxes of the hierarchy chart and of the top box of a "
         "derivation chart"},
        {"derived-class-box", "m_clrDerivedClass", P::Colour, "#RRGGBB",
         "fill of every other class box"},
        {"component-class-box", "m_clrComponentClass", P::Colour, "#RRGGBB",
         "kept with the chart colours; no chart uses it"},
        {"shadow", "m_bShadow", P::Switch, nullptr, "drop shadow under the class boxes"},
        {"shadow-size",
         "m_nShadowSize",
         P::Number,
         "N",
         "shadow offset in pixels, 0 to 20",
         {},
         0,
         20},
        {"component",
         "m_nComponent",
         P::Number,
         "N",
         "third-party component code chosen in the New Project wizard (0: none)",
         {},
         0,
         2147483647},
        {"help-title", "m_strHelpTitle", P::Text, "TEXT",
         "title of the HTML Help file (empty: the project title)"},
        {"help-default-page", "m_strHelpDefaultFile", P::Text, "NAME",
         "default page of the HTML Help file (empty: index.htm)"},
        {"help-contents-file", "m_strHelpContentsFile", P::Text, "NAME",
         "HTML Help contents file name (empty: the project name and .hhc)"},
        {"help-index-file", "m_strHelpIndexFile", P::Text, "NAME",
         "HTML Help index file name (empty: the project name and .hhk)"},
        {"help-project-file", "m_strHelpProjectFile", P::Text, "NAME",
         "HTML Help project file name (empty: the project name and .hhp)"},
        {"help-compiled-file", "m_strHelpCompiledFile", P::Text, "NAME",
         "compiled help file name (empty: the project name and .chm)"},
        {"doc-comments", "PROJECT.options", P::ProjectOption, nullptr,
         "documentation comments (/** */, ///, @brief, @param ...) read from the headers and "
         "shown on the pages"},
        {"search-page", "PROJECT.options", P::ProjectOption, nullptr,
         "the search page (Search.htm) and the search box on the index page"},
        {"public-functions", "", P::Filter, nullptr, filterWhat},
        {"protected-functions", "", P::Filter, nullptr, filterWhat},
        {"private-functions", "", P::Filter, nullptr, filterWhat},
        {"public-variables", "", P::Filter, nullptr, filterWhat},
        {"protected-variables", "", P::Filter, nullptr, filterWhat},
        {"private-variables", "", P::Filter, nullptr, filterWhat},
    };
}

// Each byte goes through unsigned char, so bytes above 0x7F never reach tolower as negative
// values.
std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Computes the edit distance with a single row. diagonal keeps the previous row's value at j-1
// before that row cell is overwritten. Example: "titel" against "title" gives 2, because a swap of
// two letters costs two substitutions.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Returns -1 for any character that is not a hex digit, which stops the colour parse.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Example: a Choice gives "eng|chs|gb5" in table order. A kind without a form string, such as
// Filter, gives an empty form.
std::string ValueForm(const PlainSetting& s) {
    switch (s.kind) {
    case P::Choice: {
        std::string form;
        for (const auto& [word, code] : s.choices)
            form += (form.empty() ? "" : "|") + std::string(word);
        return form;
    }
    case P::Switch:
    case P::ProjectOption:
        return "on|off";
    default:
        return s.value ? s.value : "";
    }
}

// UTF-8 stays as it is in a JSON string; only quotes, backslashes and control bytes are escaped.
std::string JsonUtf8(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Wraps `text` to lines of at most 79 columns, each later line indented by `indent` blanks.
std::string Wrap(const std::string& first, const std::string& text, size_t indent) {
    // column starts at the width of first, which PlainSettingsHelp has already padded to at least
    // the indent.
    std::string out = first, word;
    size_t column = first.size();
    auto flush = [&] {
        if (word.empty())
            return;
        // A word moves to a new indented line when a blank plus the word would pass column 79. At
        // exactly the indent, the word is placed even if it is longer than the room, so no empty
        // line is ever made.
        if (column > indent && column + 1 + word.size() > 79) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent || out.size() > first.size()) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        word.clear();
    };
    for (char c : text) {
        if (c == ' ')
            flush();
        else
            word += c;
    }
    flush();
    return out + "\n";
}

} // namespace

// The table is built on the first call and lives for the whole program, so pointers returned by
// FindPlainSetting stay valid.
const std::vector<PlainSetting>& PlainSettings() {
    static const std::vector<PlainSetting> settings = MakeSettings();
    return settings;
}

const PlainSetting* FindPlainSetting(const std::string& name) {
    for (const auto& s : PlainSettings())
        if (name == s.name)
            return &s;
    return nullptr;
}

// The comparison is strict, so a tie keeps the earlier candidate. An empty candidate list gives an
// empty string.
std::string ClosestName(const std::string& name, const std::vector<std::string>& candidates) {
    std::string best;
    size_t bestDistance = static_cast<size_t>(-1);
    for (const auto& c : candidates) {
        size_t d = EditDistance(Lower(name), Lower(c));
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

// For a Choice, the value must match a word exactly, letter case included. Example: language with
// "x" fails with "language must be eng, chs or gb5, not 'x'".
int ParsePlainNumber(const PlainSetting& s, const std::string& value) {
    std::string name = s.name;
    switch (s.kind) {
    case P::Choice: {
        std::string list;
        for (size_t i = 0; i < s.choices.size(); ++i) {
            if (value == s.choices[i].first)
                return s.choices[i].second;
            list += (i == 0                      ? ""
                     : i + 1 == s.choices.size() ? " or "
                                                 : ", ") +
                    std::string(s.choices[i].first);
        }
        throw CommandError(name + " must be " + list + ", not '" + value + "'");
    }
    case P::Colour: {
        // #RRGGBB is stored as 0x00BBGGRR.
        int rgb[6];
        // Example: #FF8000 gives r 255, g 128 and b 0, stored as 0x000080FF. Digits in either case
        // are taken.
        bool ok = value.size() == 7 && value[0] == '#';
        for (size_t i = 0; ok && i < 6; ++i)
            ok = (rgb[i] = HexDigit(value[i + 1])) >= 0;
        if (!ok)
            throw CommandError(name +
                               " must be a colour as #RRGGBB (for example #FFFFFF for "
                               "white), not '" +
                               value + "'");
        int r = rgb[0] * 16 + rgb[1], g = rgb[2] * 16 + rgb[3], b = rgb[4] * 16 + rgb[5];
        return r | (g << 8) | (b << 16);
    }
    case P::Switch:
    case P::ProjectOption:
        if (value == "on")
            return 1;
        if (value == "off")
            return 0;
        throw CommandError(name + " must be on or off, not '" + value + "'");
    case P::Number: {
        // Only plain digits are taken, so "-1", "+5" and " 5" fail with the range message. The
        // ten-digit cap keeps stoll within long long. Example: shadow-size=25 fails because it is
        // above 20.
        bool ok = !value.empty() && value.size() <= 10 &&
                  std::all_of(value.begin(), value.end(),
                              [](unsigned char c) { return std::isdigit(c); });
        long long n = ok ? std::stoll(value) : -1;
        if (!ok || n < s.low || n > s.high)
            throw CommandError(name + " must be a whole number from " + std::to_string(s.low) +
                               " to " + std::to_string(s.high) + ", not '" + value + "'");
        return static_cast<int>(n);
    }
    // Text and Filter settings reach this point, because their values are not numbers.
    default:
        throw CommandError(name + " takes a text");
    }
}

// Finds the ProjectValues entry whose name equals the setting's member, with the last match
// winning. If no entry has that name, the value is null.
std::string PlainJsonValue(const PlainSetting& s, const CWorkSpaceObj& ws) {
    const ProjectValueInfo* info = nullptr;
    for (const auto& v : ProjectValues())
        if (std::string(v.name) == s.member)
            info = &v;
    if (!info)
        return "null";
    if (s.kind == P::Text) {
        const std::string& bytes = ws.*info->str;
        const char* codePage = CodePageForLanguage(ws.m_nLanguage);
        auto utf8 = ConvertEncoding(bytes, codePage, "UTF-8");
        // If the bytes do not convert cleanly from the code page, the lossy conversion puts a
        // replacement sequence in place of the bad bytes, so the JSON string still holds UTF-8.
        return JsonUtf8(utf8 ? *utf8
                             : ConvertEncodingLossy(bytes, codePage, "UTF-8", "\xEF\xBF\xBD"));
    }
    int n = ws.*info->num;
    switch (s.kind) {
    case P::Choice:
        for (const auto& [word, code] : s.choices)
            if (n == code)
                return JsonUtf8(word);
        break; // a code no word stands for shows as the number
    case P::Colour:
        // A value with any bits set in its top byte is not a #RRGGBB colour and is shown as a
        // plain number. Otherwise this undoes ParsePlainNumber: 0x000080FF prints as #FF8000.
        if ((n & 0xFF000000) == 0) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "#%02X%02X%02X", n & 0xFF, (n >> 8) & 0xFF,
                          (n >> 16) & 0xFF);
            return JsonUtf8(buf);
        }
        break;
    case P::Switch:
        // A switch shows "on" or "off", the words ParsePlainNumber takes. A Number or
        // ProjectOption falls through and shows as its number.
        return n ? "\"on\"" : "\"off\"";
    default:
        break;
    }
    return std::to_string(n);
}

// Each entry is the term, name=form, followed by the member name and description wrapped from
// column 31. Filter entries are left out.
std::string PlainSettingsHelp() {
    const size_t column = 31;
    std::string out;
    for (const auto& s : PlainSettings()) {
        if (s.kind == P::Filter)
            continue;
        std::string term = "  " + std::string(s.name) + "=" + ValueForm(s);
        // Example: "  title=TEXT" is 12 characters and is padded to 31. A longer term keeps two
        // blanks after it and pushes its text further right.
        term.resize(std::max(term.size() + 2, column), ' ');
        out += Wrap(term, "(" + std::string(s.member) + ") " + s.what, column);
    }
    return out;
}

} // namespace tolvane::cli
