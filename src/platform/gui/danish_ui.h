#pragma once

class QApplication;

namespace kvist {

// Loads Qt's own Danish texts (dialog buttons such as "Annuller", "Ja", "Nej") into the application.
// Returns false when the translation files are not installed.
bool installDanishQtTranslation(QApplication& app);

} // namespace kvist
