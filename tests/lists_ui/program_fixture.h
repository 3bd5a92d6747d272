#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "lists/ui/exit_exit_w.h"
#include "main/main_mw.h"
#include "main/seams.h"
#include "main/settings.h"
#include "main/state.h"
#include "tests/support/message_windows.h"
#include "windows/unit1_exps_h.h"
#include "windows/unit2_dialogbox.h"
#include "windows/unit3_using_h.h"
#include "windows/unit4_db2.h"
#include "windows/unit7_fv.h"
#include "windows/unit8_db1.h"

// The program's windows started as at start-up, in a temporary current directory of their own,
// so that the settings file of a test never touches anything else. Restart() ends the run's
// windows and state and starts them again in the same directory, as a second run of the program.
class ProgramTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The tests close the main window and go on.
        QApplication::setQuitOnLastWindowClosed(false);
        MakeMessageAndHelpWindows();
    }
    static void TearDownTestSuite() { DeleteMessageAndHelpWindows(); }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        seams::PlatformError = [this](const QString& text) { platformErrors.push_back(text); };
        seams::ErrorBox = [this](const QString&, const QString& text) {
            errorBoxes.push_back(text);
        };
        Start();
    }
    void TearDown() override {
        End();
        seams::RestoreDefaults();
        QDir::setCurrent(previousDir);
    }

    // The steps of start-up that concern these windows, on fresh state.
    void Start() {
        plotaris::StartDir.clear();
        plotaris::SettingsRecord = {};
        plotaris::SettingsLoaded = false;
        plotaris::Scale = 200;
        plotaris::PenIndex = 0;
        plotaris::RedrawOnActivate = false;
        mw = new Tmw;
        // Again, harmless, in case the window's creation does not do it itself.
        ReadSettings(mw);
        // The offscreen platform shifts a window at a negative x when its native window is made
        // before its layout has given it its size; a window system does not, so the size is
        // settled first.
        mw->layout()->activate();
        mw->winId();
        Fv = new TFv;
        PlaceValueWindowFromSettings(Fv);
        Exit_W = new TExit_W;
        mw->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mw));
    }
    void End() {
        for (QWidget* w : std::vector<QWidget*>{exps_h, DialogBox, using_h, db1, db2}) w->hide();
        delete Exit_W;
        delete Fv;
        delete mw;
    }
    void Restart() {
        End();
        Start();
    }

    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return QByteArray();
        return file.readAll();
    }
    static void WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Plots a text as the function box holds it.
    static void Plot(const std::string& text) {
        mw->SetFunctionText(text);
        mw->PlotFunction();
    }

    QTemporaryDir dir;
    QString previousDir;
    std::vector<QString> platformErrors;
    std::vector<QString> errorBoxes;
};
