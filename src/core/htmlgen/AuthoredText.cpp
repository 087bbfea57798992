/*
 * Turns text an author wrote into HTML that shows it as written, letting a short list of
 * formatting tags and checked links through. AuthoredHtml walks the text once, writing "&" and ">"
 * as entities and, at each "<", asking AllowedTagLength how long a tag there may be copied; a
 * length of 0 turns the "<" into an entity. For an anchor, AllowedTagLength in turn hands the
 * target to IsSafeLinkTarget. Letter tests and case folding cover ASCII only, so other bytes pass
 * through unchanged.
 */
#include "htmlgen/AuthoredText.h"

#include <array>

namespace tolvane {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// The name is compared after folding to lower case; an empty name, as in "<>" or "< b>", matches
// no entry.
bool IsFormattingTag(std::string_view name) {
    static constexpr std::array<std::string_view, 13> kTags = {
        "b", "i", "u", "em", "strong", "code", "tt", "pre", "br", "p", "ul", "ol", "li"};
    const std::string lower = LowerAscii(name);
    for (std::string_view tag : kTags)
        if (lower == tag)
            return true;
    return false;
}

void SkipBlanks(std::string_view text, size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
}

} // namespace

// The tag name is read as a run of ASCII letters, so "<h1>" yields the name "h" and is refused.
// Example: "<br/>" at start 0 reads "br", steps over "/" and finds ">" at 4, giving a length of 5.
size_t AllowedTagLength(std::string_view text, size_t start) {
    size_t pos = start + 1;
    const bool closing = pos < text.size() && text[pos] == '/';
    if (closing)
        ++pos;
    const size_t nameStart = pos;
    while (pos < text.size() && IsLetter(text[pos]))
        ++pos;
    const std::string_view name = text.substr(nameStart, pos - nameStart);
    const bool anchor = name == "a" || name == "A";
    if (!anchor && !IsFormattingTag(name))
        return 0;
    // Closing tags, "</a>" included, and formatting tags may have only blanks after the name; any
    // attribute turns the tag into text.
    if (closing || !anchor) {
        SkipBlanks(text, pos);
        if (!closing && pos < text.size() && text[pos] == '/')
            ++pos; // <br/>
        return pos < text.size() && text[pos] == '>' ? pos + 1 - start : 0;
    }
    // <a href="TARGET">: the one attribute, nothing else.
    const size_t blanks = pos;
    SkipBlanks(text, pos);
    // At least one blank must separate "a" from "href", and a bare "<a>" is refused.
    if (pos == blanks || LowerAscii(text.substr(pos, 4)) != "href")
        return 0;
    pos += 4;
    SkipBlanks(text, pos);
    if (pos >= text.size() || text[pos] != '=')
        return 0;
    ++pos;
    SkipBlanks(text, pos);
    if (pos >= text.size())
        return 0;
    std::string_view target;
    if (text[pos] == '"' || text[pos] == '\'') {
        const char quote = text[pos];
        const size_t end = text.find(quote, pos + 1);
        if (end == std::string_view::npos)
            return 0;
        target = text.substr(pos + 1, end - pos - 1);
        pos = end + 1;
    } else {
        const size_t valueStart = pos;
        while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '>' && text[pos] != '"' &&
               text[pos] != '\'' && text[pos] != '<' && text[pos] != '=' && text[pos] != '`')
            ++pos;
        target = text.substr(valueStart, pos - valueStart);
    }
    SkipBlanks(text, pos);
    if (pos >= text.size() || text[pos] != '>')
        return 0;
    // Both kinds of value are checked here: a quoted target may hold blanks but not "<" or ">",
    // and it is judged as an attribute, where entities are read.
    if (target.find_first_of("<>") != std::string_view::npos || !IsSafeLinkTarget(target, true))
        return 0;
    return pos + 1 - start;
}

bool IsSafeLinkTarget(std::string_view target, bool asAttribute) {
    std::string url;
    url.reserve(target.size());
    for (size_t i = 0; i < target.size(); ++i) {
        const char c = target[i];
        if (asAttribute && c == '&') {
            // Entities are read in an attribute ("&#58;" is a colon); only "&amp;" is let by.
            if (target.substr(i, 5) != "&amp;")
                return false;
            // The "&" itself is still appended below and the "amp;" is skipped, leaving the
            // character a browser would read there.
            i += 4;
        }
        // A browser drops tabs and line breaks anywhere in an address.
        if (c != '\t' && c != '\n' && c != '\r')
            url += c;
    }
    // ... and skips blanks and control characters before it.
    size_t start = 0;
    while (start < url.size() && static_cast<unsigned char>(url[start]) <= ' ')
        ++start;
    const std::string_view rest = std::string_view(url).substr(start);
    const size_t stop = rest.find_first_of(":/?#");
    if (stop == std::string_view::npos || rest[stop] != ':')
        return true; // relative
    const std::string scheme = LowerAscii(rest.substr(0, stop));
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

std::string AuthoredHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&') {
            out += "&amp;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '<') {
            const size_t length = AllowedTagLength(text, i);
            if (length == 0) {
                out += "&lt;";
            } else {
                out.append(text.substr(i, length));
                // The loop adds one more, so reading goes on just after the copied tag.
                i += length - 1;
            }
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace tolvane
