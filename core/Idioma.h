#pragma once

class QCoreApplication;

// The program speaks Spanish whatever the workstation's language: dates, times and
// numbers take the Spanish (Mexico) form, and Qt's own dialogs, buttons and tool
// tips (file and print dialogs, the print preview) come from Qt's Spanish
// translations (Debian package qt6-translations-l10n). Call once, right after the
// application object is made. Answers false when the translations are not
// installed; Qt's own texts then stay English and everything else works.
bool PonEspanol(QCoreApplication& app);
