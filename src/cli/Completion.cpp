// The bash completion script, made from the same usage texts as --help: a new option in a
// command's usage text is completed after the next build without further work.
#include <cctype>

#include "../gui/GuiUsage.h"
#include "Command.h"
#include "Help.h"
#include "PlainSettings.h"
#include "mail/ProblemReport.h"
#include "project/FolderImport.h"
#include "scanner/ScannerChoice.h"

namespace tolvane::cli {

namespace {

// Values of options whose usage text names a placeholder instead of the words. Values may
// hold blanks and shell characters ("Software bug", ".h;.inl", "*.*"): the script quotes them.
std::map<std::string, std::vector<std::string>> KnownValues() {
    // Built only once, because ValueKind keeps the result in a function-local static. The entries
    // for "--std", "--type" and "--priority" take their words from ScannerStandards(),
    // ReportTypes() and ReportPriorities() at that first call.
    std::map<std::string, std::vector<std::string>> known = {
        {"--language", {"eng", "chs", "gb5"}},
        {"--image-type", {"bmp", "jpg"}},
        {"--scanner", {"text", "clang"}},
        {"--explorer-tab", {"Hier", "Class", "File", "Output"}},
        {"--std", ScannerStandards()},
        {"--type", ReportTypes()},
        {"--priority", ReportPriorities()},
    };
    // operator[] creates the "--types" entry on the first item, so with no items there is no entry
    // and ValueKind falls through to its placeholder rules.
    for (const auto& item : FileTypesItems())
        known["--types"].push_back(item.text);
    return known;
}

// Puts a line feed between values and none after the last: {"bmp","jpg"} gives "bmp\njpg". The
// script's _tolvane_list reads these back one a line with mapfile, which keeps blanks inside a
// value.
std::string Lines(const std::vector<std::string>& values) {
    std::string out;
    for (const auto& v : values)
        out += (out.empty() ? "" : "\n") + v;
    return out;
}

// Every embedded quote becomes '\'' (close, escaped quote, reopen), so it's gives 'it'\''s'. All
// other characters, line feeds included, pass unchanged inside single quotes.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What to complete for a value or an argument: words, or a kind that the script knows.
std::string ValueKind(const std::string& option, const std::string& value) {
    // True only for a value that has a '|' and contains nothing but lowercase letters, digits and
    // '|'. "bmp|jpg" passes and comes back as "bmp jpg", which the script's fallback case gives to
    // compgen -W; "DIR" or a lone "bmp" fails.
    bool words = value.find('|') != std::string::npos;
    for (char c : value)
        words = words && (std::islower(static_cast<unsigned char>(c)) ||
                          std::isdigit(static_cast<unsigned char>(c)) || c == '|');
    if (words) {
        std::string list = value;
        for (char& c : list)
            if (c == '|')
                c = ' ';
        return list;
    }
    // A known option beats the placeholder rules below, but not an explicit word list. The ":list
    // " prefix is what the script's case statement matches.
    static const auto known = KnownValues();
    if (auto it = known.find(option); it != known.end())
        return ":list " + Lines(it->second);
    std::string v = value;
    // A trailing "..." marks a repeating argument. It is cut off for the checks and put back on
    // the kind, so "FILE..." gives ":file..." and the script reuses that kind for later arguments.
    // The test needs size > 3, so a bare "..." keeps its dots and ends as ":none".
    bool more = v.size() > 3 && v.compare(v.size() - 3, 3, "...") == 0;
    if (more)
        v.resize(v.size() - 3);
    // The first match wins. "PROJECT.tlx" gives ":tlx", anything containing FILE or PATH gives
    // ":file", "DIR" counts only as the whole word, and any other word, such as "T", completes
    // nothing.
    std::string kind = ":none";
    if (v.find(".dsw") != std::string::npos)
        kind = ":vcproj";
    else if (v.find("FILE") != std::string::npos || v.find("PATH") != std::string::npos || v == "F")
        kind = ":file";
    else if (v.find(".tlx") != std::string::npos)
        kind = ":tlx";
    else if (v == "DIR")
        kind = ":dir";
    else if (v.find('=') != std::string::npos)
        kind = ":setting";
    return more ? kind + "..." : kind;
}

// Appends one entry per table for this program. The options entry lists every option followed by a
// blank, with "--help" added when the usage omits it. The values table gets one "key option" entry
// per option that takes a value. The arguments entry gets the positional kinds in order.
void AddProgram(const std::string& key, const std::string& usage, std::string& options,
                std::string& values, std::string& arguments) {
    UsageSyntax syntax = ParseUsage(usage);
    std::string list;
    bool help = false;
    for (const auto& o : syntax.options) {
        list += o + " ";
        help = help || o == "--help";
    }
    if (!help)
        list += "--help";
    options += "    [" + key + "]=" + Quote(list) + "\n";
    // The key holds a blank, so it is quoted too. For example, "--to DIR" in export-images gives
    // ['export-images --to']=':dir'.
    for (const auto& [option, value] : syntax.values)
        values +=
            "    [" + Quote(key + " " + option) + "]=" + Quote(ValueKind(option, value)) + "\n";
    // The option name passed here is empty, so the known-value lists never apply to positionals.
    // The script splits this string at blanks back into one kind per argument.
    std::string kinds;
    for (const auto& p : syntax.positionals)
        kinds += (kinds.empty() ? "" : " ") + ValueKind("", p);
    arguments += "    [" + key + "]=" + Quote(kinds) + "\n";
}

// _tolvane takes the command from word 1, or treats tolvane-gui itself as the command. The value
// kind of the previous word comes first. If that word's value was joined to it with '=',
// completion stops there. Otherwise a word starting with "-" completes options, and any other word
// takes the kind of its position among the arguments that are not options, with a last kind ending
// in "..." repeating.
const char* kScript = R"SH(
# Without the bash-completion package there is no _init_completion or _filedir: the words
# are then split at blanks here, and files come from compgen.
_tolvane_init() {
    if declare -F _init_completion >/dev/null; then
        _init_completion -s -n = || return
        return
    fi
    local line=${COMP_LINE:0:COMP_POINT}
    read -ra words <<< "$line"
    [[ -z $line || $line == *[[:space:]] ]] && words+=('')
    cword=$((${#words[@]} - 1))
    cur=${words[cword]} prev=${words[cword - 1]-} split=false
    if [[ $cur == --*=* ]]; then
        prev=${cur%%=*} cur=${cur#*=} split=true
    fi
}

_tolvane_filedir() {
    if declare -F _filedir >/dev/null; then
        _filedir "$@"
        return
    fi
    compopt -o filenames 2>/dev/null
    local IFS=$'\n' ext
    if [[ -z ${1-} ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -d -- "$cur"))
    [[ $1 == -d ]] && return
    for ext in ${1//|/$'\n'}; do COMPREPLY+=($(compgen -f -X "!*.$ext" -- "$cur")); done
}

# Fixed values, one a line; quoted for the shell unless the word was begun with a quote.
_tolvane_list() {
    local value values typed=$cur quoted=
    [[ $typed == [\'\"]* ]] && quoted=1 typed=${typed:1}
    typed=${typed//\\/}
    mapfile -t values <<< "$1"
    COMPREPLY=()
    for value in "${values[@]}"; do
        [[ $value == "$typed"* ]] || continue
        if [[ -n $quoted ]]; then
            COMPREPLY+=("$value")
        else
            COMPREPLY+=("$(printf %q "$value")")
        fi
    done
}

_tolvane_kind() {
    case $1 in
    :tlx) _tolvane_filedir tlx ;;
    :dir) _tolvane_filedir -d ;;
    :file) _tolvane_filedir ;;
    :vcproj) _tolvane_filedir 'dsw|dsp|mak' ;;
    :none) ;;
    :list\ *) _tolvane_list "${1#:list }" ;;
    :setting)
        if [[ $cur == *=* ]]; then
            COMPREPLY=($(compgen -W "${_tolvane_setting_values[${cur%%=*}]-}" -- "${cur#*=}"))
        else
            COMPREPLY=($(compgen -W "$_tolvane_settings" -- "$cur"))
            compopt -o nospace 2>/dev/null
        fi ;;
    *) COMPREPLY=($(compgen -W "$1" -- "$cur")) ;;
    esac
}

_tolvane() {
    local cur prev words cword split
    _tolvane_init || return
    local cmd first
    if [[ ${words[0]##*/} == tolvane-gui ]]; then
        cmd=tolvane-gui first=1
    else
        if ((cword == 1)); then
            COMPREPLY=($(compgen -W "$_tolvane_commands --help --version" -- "$cur"))
            return
        fi
        cmd=${words[1]} first=2
    fi
    local kind=${_tolvane_values["$cmd $prev"]-}
    if [[ -n $kind ]]; then
        _tolvane_kind "$kind"
        return
    fi
    $split && return
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${_tolvane_options[$cmd]-}" -- "$cur"))
        return
    fi
    # The position among the arguments that are not options or their values.
    local i n=0
    for ((i = first; i < cword; i++)); do
        if [[ ${words[i]} == -* ]]; then
            [[ ${words[i]} != *=* && -n ${_tolvane_values["$cmd ${words[i]}"]-} ]] && ((i++))
        else
            ((n++))
        fi
    done
    local kinds=(${_tolvane_arguments[$cmd]-})
    ((${#kinds[@]})) || return
    if ((n < ${#kinds[@]})); then
        kind=${kinds[n]}
    elif [[ ${kinds[-1]} == *... ]]; then
        kind=${kinds[-1]}
    else
        return
    fi
    _tolvane_kind "${kind%...}"
}
complete -F _tolvane tolvane tolvane-gui
)SH";

} // namespace

// Entries follow the order of the command table, and tolvane-gui is added as one more key with its
// own usage text.
std::string BashCompletion() {
    std::string commands, options, values, arguments;
    for (const auto* c : Commands()) {
        commands += (commands.empty() ? "" : " ") + std::string(c->name);
        AddProgram(c->name, c->usage, options, values, arguments);
    }
    AddProgram("tolvane-gui", kGuiUsage, options, values, arguments);

    // Filter settings are left out. Every other setting is offered as "name=", and the script
    // turns off the trailing space so the value can follow. A Switch offers "on off" before any
    // named choices; a setting with no words gets no value entry, so its value completes nothing.
    std::string settings, settingValues;
    for (const auto& s : PlainSettings()) {
        if (s.kind == PlainSetting::Filter)
            continue;
        settings += std::string(s.name) + "= ";
        std::string words = s.kind == PlainSetting::Switch ? "on off" : "";
        for (const auto& [word, code] : s.choices)
            words += (words.empty() ? "" : " ") + std::string(word);
        if (!words.empty())
            settingValues += "    [" + std::string(s.name) + "]=" + Quote(words) + "\n";
    }

    // The data comes first and kScript last, so the tables exist before its final complete line
    // registers _tolvane. declare -gA keeps the arrays global even when the file is sourced inside
    // a function.
    return "# bash completion for tolvane and tolvane-gui                -*- shell-script -*-\n"
           "# Made from the programs' --help texts when Tolvane is built.\n\n"
           "_tolvane_commands=" +
           Quote(commands) + "\n_tolvane_settings=" + Quote(settings) +
           "\ndeclare -gA _tolvane_options=(\n" + options + ")\n" +
           "declare -gA _tolvane_values=(\n" + values + ")\n" +
           "declare -gA _tolvane_arguments=(\n" + arguments + ")\n" +
           "declare -gA _tolvane_setting_values=(\n" + settingValues + ")\n" + kScript;
}

} // namespace tolvane::cli
