#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Qt's file dialogs keep their history in the configuration folder: every run of a test program,
// under CTest or started by hand, gets a home and XDG folders of its own, so it never writes into
// the user's.
bool UseAHomeOfItsOwn(const QTemporaryDir& home) {
    const QString root = home.path();
    qputenv("HOME", QFile::encodeName(root));
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {{"XDG_CONFIG_HOME", "config"},
                   {"XDG_CACHE_HOME", "cache"},
                   {"XDG_DATA_HOME", "data"},
                   {"XDG_STATE_HOME", "state"},
                   {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& f : folders) {
        const QString path = root + QLatin1Char('/') + QLatin1String(f.folder);
        if (!QDir().mkpath(path)) return false;
        qputenv(f.variable, QFile::encodeName(path));
    }
    // Qt takes a runtime folder only when it is private to the user.
    return QFile::setPermissions(root + QStringLiteral("/runtime"),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

int main(int argc, char** argv) {
    // Tests never need a display; the program itself never chooses a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir home;
    if (!home.isValid() || !UseAHomeOfItsOwn(home)) return 2;
    QApplication app(argc, argv);
    // The main window reads and writes its settings file in the current directory: each test
    // program starts in an empty one, so no earlier run can change what it sees.
    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path())) return 2;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
