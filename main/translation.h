#pragma once

// Installs the Lithuanian translation of Qt's own texts (file dialogs, edit menus, standard
// buttons) built into the program. Called once the application object exists and before any
// window is made; returns false when the built-in translation cannot be loaded.
bool InstallQtTranslation();
