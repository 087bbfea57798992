#pragma once
// What clang did not read of a header, read by the textual rules.
#include <set>
#include <string>

#include "scanner/clang/HeaderJob.h"

namespace tolvane::clangscan {

// A class line that no declaration clang read covers (a class of an inactive #if branch, one
// clang could not make out) is read by the textual rules, as the textual scanner reads it,
// unless clang read a class of that name (the same class in another branch, or documented
// by another header). Its record joins in file order.
void AddUnreadClasses(CHeaderJob& job, const std::set<std::string>& names);

} // namespace tolvane::clangscan
