#pragma once

// Qt's own texts, those of the file dialog and of a text box's menu among
// them, in Japanese like the program's own. Called once the application
// object is made; without Qt's translations on the system they stay English.
namespace QtTexts {

void installJapanese();

} // namespace QtTexts
