#pragma once
// Texts typed into fields that go into the project file. The project keeps them in its
// language's code page; a character that code page cannot hold is refused with a message
// naming the field, never stored as "?".
#include <QString>
#include <optional>
#include <string>

class QLineEdit;

namespace tolvane::gui {

// The edit's text in the code page of `language`. When a character does not fit: the
// message names `field` (as the label shows it, "&" and ":" left out), the edit's tab is
// brought to the front, the focus goes to the edit, and the result is empty.
std::optional<std::string> TakeProjectText(QLineEdit* edit, const QString& field, int language);

} // namespace tolvane::gui
