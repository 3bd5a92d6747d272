#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QStatusBar>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "lists/settings_state.h"
#include "lists/ui/exit_w.h"
#include "main/main_mw.h"
#include "main/startup.h"
#include "windows/questions.h"
#include "windows/rules/state.h"
#include "windows/unit1_exps_h.h"
#include "windows/unit2_dialogbox.h"
#include "windows/unit3_using_h.h"
#include "windows/unit4_db2.h"
#include "windows/unit5_zw.h"
#include "windows/unit6_cw.h"
#include "windows/unit7_fv.h"
#include "windows/unit8_db1.h"

// The program's windows as a run starts them, for every suite that drives them: a run directory
// of its own as the current directory (the settings file lives there), the unit's state as a new
// process holds it, and the program's own start-up (its windows made and connected in their
// order, the main window shown). End() deletes the windows as the end of the run does; Restart()
// is a second run in the same directory.

// The ten windows in the order of their creation.
inline std::vector<QWidget*> AllProgramWindows() {
    return {mw, exps_h, DialogBox, using_h, zw, cw, Fv, Exit_W, db1, db2};
}

// The unit's state as a new process has it, before the start-up runs. Scale is left at 0: the
// windows made after the main window must find the scale it sets.
inline void ResetToNewProcess() {
    plotaris::SettingsFile.Reset();
    plotaris::Unit.Reset();
    plotaris::Scale = 0;
    engine::XValue = 0.0L;
    engine::EvalError = 0;
}

// Deletes the windows, the last made first; each forgets its own global instance.
inline void DeleteProgramWindows() {
    std::vector<QWidget*> windows = AllProgramWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) delete *it;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The runs of one test: made in a directory of its own, which it leaves again at the end with
// the last run ended and the modal questions back to the real ones. A test installs its own
// answers to the questions before its first Start().
class ProgramRuns {
  public:
    ProgramRuns() : previousDir_(QDir::currentPath()) {
        entered_ = dir_.isValid() && QDir::setCurrent(dir_.path());
    }
    ~ProgramRuns() {
        End();
        questions::RestoreDefaults();
        QDir::setCurrent(previousDir_);
    }
    ProgramRuns(const ProgramRuns&) = delete;
    ProgramRuns& operator=(const ProgramRuns&) = delete;

    // Whether the run directory exists and is the current directory.
    bool Entered() const { return entered_; }
    const QTemporaryDir& Dir() const { return dir_; }

    static void Start() {
        ResetToNewProcess();
        StartProgram();
    }
    static void End() {
        if (mw) DeleteProgramWindows();
    }

  private:
    QTemporaryDir dir_;
    QString previousDir_;
    bool entered_ = false;
};

// The suites' fixture: one run started before each test, the modal questions answered by
// recorders until a test installs its own.
class ProgramTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The tests close the main window and go on.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void SetUp() override {
        ASSERT_TRUE(runs.Entered());
        questions::PlatformError = [this](const QString& text) { platformErrors.push_back(text); };
        questions::ErrorBox = [this](const QString& caption, const QString& text) {
            errorBoxes.emplace_back(caption, text);
        };
        Start();
    }
    void TearDown() override {
        End();
        questions::RestoreDefaults();
    }

    void Start() {
        ProgramRuns::Start();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mw));
    }
    static void End() { ProgramRuns::End(); }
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

    std::vector<QString> platformErrors;
    std::vector<std::pair<QString, QString>> errorBoxes;  // caption, text
    // Last, so that the run ends before the recorders above go.
    ProgramRuns runs;
    const QTemporaryDir& dir = runs.Dir();
};

// A number as the program shows it: with the user's decimal separator.
inline QString Shown(const char* withPoint) {
    return QString::fromLatin1(withPoint).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Focus changes may wait for the window system.
inline bool Eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 100 && !condition(); ++i) QTest::qWait(10);
    return condition();
}
