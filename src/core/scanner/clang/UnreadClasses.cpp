/*
 * Adds to a header's clang records the classes that clang left out, read by the textual scanner's
 * rules. The declarations clang read (job.out.read, start and end pairs) are sorted, and each
 * class line start is tested against them. An uncovered line with no ";" is read as a class head
 * and body into a scratch workspace. Its record is kept unless clang already gave a class of that
 * name. The kept records are then spliced into job.records in file order, so that job.out.starts,
 * job.out.namespaces and the class list stay aligned index for index.
 */
#include "scanner/clang/UnreadClasses.h"

#include <algorithm>
#include <cstdint>

#include "platform/Text.h"
#include "scanner/HeaderScanner.h"
#include "scanner/LineReader.h"
#include "scanner/clang/DeclarationText.h"

namespace tolvane::clangscan {

void AddUnreadClasses(CHeaderJob& job, const std::set<std::string>& names) {
    // Nothing is added for a header that has no text or that clang did not parse.
    if (!job.text || !job.out.parsed)
        return;
    auto& read = job.out.read;
    std::sort(read.begin(), read.end());
    std::vector<size_t> coverEnds; // the furthest end of the declarations starting up to each
    for (const auto& [start, end] : read)
        coverEnds.push_back(std::max(end, coverEnds.empty() ? 0 : coverEnds.back()));
    auto covered = [&](size_t at) {
        // Finds the last declaration that starts at or before at; at is covered when the furthest
        // end among those lies past it.
        auto it = std::upper_bound(read.begin(), read.end(), std::make_pair(at, SIZE_MAX));
        return it != read.begin() && coverEnds[static_cast<size_t>(it - read.begin()) - 1] > at;
    };
    const std::string& t = job.text->Text();
    CWorkSpaceObj found;
    std::vector<size_t> starts;
    size_t resume = 0; // a class line inside a class the rules read is part of that class
    for (size_t at : job.text->ClassLineStarts()) {
        if (at < resume || covered(at))
            continue;
        CLineReader file(std::string_view(t).substr(at));
        std::string_view raw;
        file.ReadLine(raw);
        std::string line(TrimView(raw));
        StripClassLineComments(file, line);
        // A line that holds ";" is not read as a class, but resume still moves past what the
        // reader consumed.
        if (line.find(';') == std::string::npos) {
            std::string comments;
            ReadClassHead(file, line, comments);
            ReplaceCommentMarkers(comments);
            CFileObj* record = CreateClassRecord(found, line, job.path, comments);
            if (record && job.docs)
                record->m_strDocComment = job.docs->CommentOf(at, at);
            ReadClassBody(file, record, job.docs.get(), at);
            if (record) {
                DropNonMembers(*record);
                for (std::string& base : record->m_lstBaseClasses)
                    base = ReplaceAll(base, "$", "::");
            }
            // When clang read a class of this name, the scratch record is removed, so
            // found.m_lstClasses and starts keep the same length and order.
            if (record && names.count(record->m_strClassName))
                found.m_lstClasses.pop_back();
            else if (record)
                starts.push_back(at);
        }
        resume = at + file.Position();
    }
    job.text->Forget();
    auto& classes = job.records.m_lstClasses;
    for (size_t k = 0; k < found.m_lstClasses.size(); ++k) {
        // upper_bound places the class after any record that starts at the same offset. For
        // example, starts 10 and 80 with an unread class at 40 give index 1. The class's namespace
        // is left empty.
        auto pos = std::upper_bound(job.out.starts.begin(), job.out.starts.end(), starts[k]);
        const auto index = pos - job.out.starts.begin();
        job.out.starts.insert(pos, starts[k]);
        job.out.namespaces.insert(job.out.namespaces.begin() + index, std::string());
        classes.insert(classes.begin() + index, std::move(found.m_lstClasses[k]));
    }
}

} // namespace tolvane::clangscan
