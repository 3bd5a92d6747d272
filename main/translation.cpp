// The Lithuanian translation of Qt's own texts, built into the program.
#include "main/translation.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

bool InstallQtTranslation() {
    // Every other text of the program is Lithuanian whatever the user's locale, so Qt's are too.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qt_lt"), QStringLiteral(":/translations")) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}
